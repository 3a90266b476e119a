#pragma once
// The pause-trimming controls without their widgets: the header button's
// open state and kept length (one setting for every window), the popover's
// texts in each of its three states, and where the timeline's red marks go.
// While this window's popover is open the model's pausePreviewKeep follows
// the kept length; closed, by any path, it is none.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace nimbalo {

class Defaults;
class PausesAndBeats;

namespace pausetrim {

inline constexpr const char* kKeepKey = "pauseKeep";
inline constexpr double kDefaultKeep = 0.6;
inline constexpr const char* kButtonTitle = "Pauses";
inline constexpr const char* kButtonHelp = "Find pauses where nothing happens on screen and shorten them";
inline constexpr const char* kTitle = "Trim Pauses";
inline constexpr const char* kSearching = "Looking for moments where nothing moves…";
inline constexpr const char* kKeepHelp =
    "How long each pause lasts afterwards: a beat to see the result, and a lead-in to the next action";
inline constexpr const char* kUndoNote = "Undo puts them back.";
inline constexpr const char* kNothing = "No long pauses. Every stretch already has something happening.";

// "Found 3 pauses where the screen sits still. They're highlighted in the timeline."
std::string foundText(int64_t count);
// "Trim 1 Pause", "Trim 3 Pauses".
std::string trimTitle(int64_t count);
// "0:42.50 → 0:35.10  ·  7.4 s shorter".
std::string lengthLine(double before, double after);
// "0.3 s", "0.6 s", "1 s".
struct KeepChoice {
    double seconds = 0;
    std::string title;
};
std::vector<KeepChoice> keepChoices();

enum class Stage : uint8_t { searching, found, nothing };

struct PopoverText {
    Stage stage = Stage::searching;
    int64_t count = 0;
    std::string found;
    std::string length;
    std::string trim;
};
// What the popover shows now for `keep`; `duration` is the edited video's.
PopoverText popover(const PausesAndBeats& timing, double duration, double keep);

// One red mark: from `x`, `width` wide (never under 2 points).
struct Mark {
    double x = 0;
    double width = 0;
    bool operator==(const Mark&) const = default;
};
std::vector<Mark> marks(const PausesAndBeats& timing, const std::function<double(double)>& x);

// The header button's state over one window.
class Button {
public:
    // `defaults`: where the kept length is kept (none: only here).
    Button(PausesAndBeats& timing, Defaults* defaults);

    bool showing() const { return showing_; }
    double keep() const;
    // Opens, previewing the kept length, and searches when no pauses are known.
    void open();
    // Every way of closing ends here.
    void close();
    void setKeep(double keep);
    // Cuts what the marks show, as one step, and closes.
    void trim();

private:
    PausesAndBeats& timing_;
    Defaults* defaults_;
    bool showing_ = false;
    double keep_ = kDefaultKeep;
};

}  // namespace pausetrim
}  // namespace nimbalo
