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
#include "OstrelKit/simulator/TakePlanner.h"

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

// A move already played, in words: tap “Edit” (number 3 of those).
std::string words(const TakePlanner::Step& step);

// The text of one question: the app, the brief, the take so far, the last
// move's outcome, the screen and how many moves are left.
struct Question {
    std::string app;
    std::optional<std::string> brief;
    std::vector<TakePlanner::Step> steps;
    std::optional<std::string> last;
    int left = longest;
    bool pictured = false;
};
std::string question(const Question& asked, const SimulatorTree& screen);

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

// The sentence for the model when `move` can't or mustn't be played on
// `screen`; none when it may.
std::optional<std::string> refusal(const Move& move, const SimulatorTree& screen);

// The sentence when a tap at (x, y) on the screenshot (image file bytes)
// must not be played: a selling screen, unsafe words at the spot, or no
// words there while the screen's controls have names (`drawn` false).
// Reads the picture's words: blocks.
std::optional<std::string> spotRefusal(double x, double y, std::string_view picture, bool drawn);

// The step that plays `move`: numbered elements become their name and its
// rank among equal names. None for done, undo and a nameless element.
std::optional<TakePlanner::Step> step(const Move& move, const SimulatorTree& screen);

// A headline fit to go over the video: trimmed, without closing "." or "!",
// 1 to 8 words and at most 48 characters; none otherwise.
std::optional<std::string> headline(const std::optional<std::string>& text);

}  // namespace ostrel::TakeBrain
