#pragma once
// The protocol in which an outside language model plays an app for a take:
// the system prompt, the screen as numbered lines, and the reading of the
// model's one-line JSON answers. Pure functions; no state, nothing thrown.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "OstrelKit/platform/Geometry.h"
#include "OstrelKit/simulator/SimulatorTree.h"

namespace ostrel::TakeBrain {

inline constexpr int longest = 7;  // moves a take holds at most
inline constexpr int asks = 12;    // answers a take handles at most

// The system prompt: nine lines, no line feed at the end.
const std::string& instructions();

// The first of label and id that is not empty once trimmed, trimmed.
std::optional<std::string> name(const SimulatorTree::Element& element);

// Where a frame lies, in words ("top bar right", "lower").
std::string place(const Rect& frame);

// The screen as numbered lines, at most 90 of them and a marker.
std::string describe(const SimulatorTree& screen);

// Whether the screen's text is too thin to play from without a picture.
bool needsPicture(const SimulatorTree& screen);

// Whether two screenshots (image file bytes) differ below the status bar.
bool differ(std::string_view before, std::string_view after);

// One answered move. Numbers are those of the screen text (from 1).
struct Tap {
    int n = 0;
    bool operator==(const Tap&) const = default;
};
struct TapAt {
    double x = 0;
    double y = 0;
    std::string what;
    bool operator==(const TapAt&) const = default;
};
struct Type {
    int n = 0;
    std::string text;
    bool submit = false;
    bool operator==(const Type&) const = default;
};
struct Done {
    std::optional<std::string> headline;
    bool operator==(const Done&) const = default;
};
struct Scroll {
    bool operator==(const Scroll&) const = default;
};
struct Back {
    bool operator==(const Back&) const = default;
};
struct Undo {
    bool operator==(const Undo&) const = default;
};
using Move = std::variant<Tap, TapAt, Type, Done, Scroll, Back, Undo>;

struct Answer {
    Move move;
    std::string why;
    bool operator==(const Answer&) const = default;
};

// The move in an answer text; none when it holds no usable one. Only the
// first 64 KiB of the text are read.
std::optional<Answer> parse(std::string_view text);

// A headline fit to go over the video: trimmed, without closing "." or "!",
// 1 to 8 words and at most 48 characters; none otherwise.
std::optional<std::string> headline(const std::optional<std::string>& text);

// The accessibility traits the take protocol reads (bit numbers).
namespace trait {
inline constexpr int button = 0, link = 1, image = 2, selected = 3, keyboardKey = 5, staticText = 6, disabled = 8,
                     searchField = 10, adjustable = 12, header = 16, textEntry = 18;
inline bool has(const SimulatorTree::Element& element, int bit) { return (uint64_t(element.traits) >> bit) & 1u; }
}  // namespace trait

}  // namespace ostrel::TakeBrain
