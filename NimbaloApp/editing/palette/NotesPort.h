#pragma once
// What the palette asks of the window's editing notes: whether they can run,
// whether one is being worked on, whether the user picked a spot for the
// next, and handing a typed instruction on. The window's NoteSession answers;
// NoteStandIn stands in for it where a palette is shown alone.
#include <optional>
#include <string>
#include <vector>

namespace nimbalo {

struct Features;

class NotesPort {
public:
    virtual ~NotesPort() = default;
    // Why notes cannot run now, or none when they can.
    virtual std::optional<std::string> unavailable() const = 0;
    // A note is still being worked on.
    virtual bool working() const = 0;
    // The user picked a point on the screen for the next note.
    virtual bool hasSpot() const = 0;
    virtual void give(const std::string& text, Features& window) = 0;
};

// Keeps what it is given and says in the window that notes are not here yet.
class NoteStandIn final : public NotesPort {
public:
    std::optional<std::string> reason;
    bool busy = false;
    bool spot = false;
    std::vector<std::string> given;

    std::optional<std::string> unavailable() const override { return reason; }
    bool working() const override { return busy; }
    bool hasSpot() const override { return spot; }
    void give(const std::string& text, Features& window) override;

    static constexpr const char* notice = "Notes can't be handed on yet: no coding agent is connected.";
};

}  // namespace nimbalo
