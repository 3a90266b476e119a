#pragma once
// The pose tool's line protocol as pure functions: the command lines the
// hands write and the matching of the replies among what the tool printed.
// Lines never carry outside text as it is: typed text goes as Base64, keys
// come from a fixed list and numbers are written the same in every locale.
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "OstrelKit/simulator/SimulatorGesture.h"
#include "OstrelKit/simulator/SimulatorScreen.h"

namespace ostrel::SimulatorHandsLines {

// The key names a key line accepts, in order.
inline constexpr std::array<std::string_view, 9> keys = {"return", "tab",  "delete", "escape", "space",
                                                         "up",     "down", "left",   "right"};

// The longest line the tool reads, without its line feed.
inline constexpr size_t longestLine = 8191;

// Where `heard` holds the awaited `line`: the count of bytes to cut from its
// front (through the line feed, or the space, after the line), or nothing
// while the reply is not (wholly) there. `from`: the bytes at the front an
// earlier look for the same line searched in vain.
std::optional<size_t> hears(std::string_view heard, std::string_view line, size_t from = 0);

// The first character of `text` (a whole grapheme) that a US keyboard can't type.
std::optional<std::string> untypeable(std::string_view text);

std::string gestureLine(const SimulatorGesture& gesture, const SimulatorScreen& screen);
// Nothing when the text is empty or has a character no US keyboard types.
std::optional<std::string> typingLine(std::string_view text, double apart);
// The pause between typed characters, as the tool is told it.
double typingPause(double apart);
// Nothing for a name that is not one of `keys`.
std::optional<std::string> keyLine(std::string_view name);

// Whether the tool can take the line whole: neither empty nor too long, and
// without a line break that would make it two.
bool fitsOneLine(std::string_view line);

// A complete tree reply in `heard`: how much of it to cut and the tree's
// JSON text (nothing when the reply carried none, as "error tree" does).
struct TreeReply {
    size_t cut = 0;
    std::optional<std::string> json;
    bool operator==(const TreeReply&) const = default;
};
std::optional<TreeReply> treeReply(std::string_view heard, size_t from = 0);

// What the tool printed that no request has taken yet, in whole lines and at
// most `cap` bytes: past it the oldest lines go, so a tool that floods its
// output costs a bounded memory. A look searches only what came since the
// last look for the same reply, so a flood is searched once, not per line.
class Heard {
public:
    static constexpr size_t kCap = size_t(16) << 20;

    explicit Heard(size_t cap = kCap) : cap_(cap) {}
    // One whole line, its line feed added; a line the cap can't hold is dropped.
    void add(std::string_view line);
    // Empties it down to `start`.
    void reset(std::string_view start = {});
    const std::string& text() const { return text_; }
    // Whether the awaited `line` is there (as `hears`); cut through it when it is.
    bool take(std::string_view line);
    // A complete tree reply (as `treeReply`), cut through its end.
    std::optional<TreeReply> takeTree();

private:
    void cutFront(size_t count);

    std::string text_;
    // What the last look in vain awaited, and how far it searched.
    std::string lookedFor_;
    size_t looked_ = 0;
    size_t cap_;
};

}  // namespace ostrel::SimulatorHandsLines
