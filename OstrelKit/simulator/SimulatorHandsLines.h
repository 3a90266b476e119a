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
// while the reply is not (wholly) there.
std::optional<size_t> hears(std::string_view heard, std::string_view line);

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
std::optional<TreeReply> treeReply(std::string_view heard);

}  // namespace ostrel::SimulatorHandsLines
