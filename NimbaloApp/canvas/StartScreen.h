#pragma once
// What the start screen of a window without a recording shows, as values:
// the rows of its card, the recording tips, and the made-for-you banner that
// offers to play an app open on a booted Simulator and make the videos.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace nimbalo::StartScreen {

// One app open on a booted Simulator.
struct SpottedApp {
    std::string bundleID;
    std::string appName;
    std::string deviceID;
    std::string deviceName;
    bool operator==(const SpottedApp&) const = default;
};

// The shared zero-touch runner as the start screen reads it.
struct ZeroTouchState {
    std::vector<SpottedApp> choices;
    std::optional<std::string> chosenDevice;  // a Simulator's identifier
    bool busy = false;
    std::optional<std::string> status;
    bool failed = false;
    bool operator==(const ZeroTouchState&) const = default;
};

// The runner itself: its state, a rescan, a run, the choice of app. The
// shell keeps the one runner of the application; none: no banner.
class ZeroTouchRun {
public:
    virtual ~ZeroTouchRun() = default;
    virtual ZeroTouchState state() const = 0;
    // Rescans the booted Simulators; returns at once.
    virtual void look() = 0;
    virtual void start() = 0;
    virtual void choose(const std::string& deviceID) = 0;
    // `changed` runs after each change of the state for as long as the handle is held.
    virtual std::shared_ptr<void> watch(std::function<void()> changed) = 0;
};

// The app the run is about: the chosen Simulator's, else the only one.
std::optional<SpottedApp> spotted(const ZeroTouchState& s);
// "<app> on <Simulator>".
std::string choiceTitle(const SpottedApp& app);

struct Banner {
    bool shown = false;
    bool menu = false;            // the app menu instead of the title line
    std::string title;            // the title line (with the Beta tag)
    std::string menuLabel;        // the menu's label
    std::string subtitle;
    bool subtitleOrange = false;  // a failed run
    bool buttonEnabled = false;
    bool spinner = false;         // the button shows progress
    std::string help;             // the button's tooltip
    bool operator==(const Banner&) const = default;
};
Banner banner(const ZeroTouchState& s, bool sandboxed);

struct Tip {
    std::string symbol;
    std::string title;
    std::string text;
    bool operator==(const Tip&) const = default;
};
// The Simulator row and the device row of the recording tips.
std::vector<Tip> recordingTips(bool sandboxed);

struct Card {
    bool recordButton = true;           // a sandboxed run records nothing
    bool sampleLink = true;             // the sample movie is there
    std::optional<std::string> warning; // the last recording error
    bool operator==(const Card&) const = default;
};
Card card(bool sandboxed, bool hasSample, const std::string& recordingStatus);

// How the card stands in the room the stage leaves it, so each line of its
// text keeps its whole height on a short or narrow stage: its symbol goes
// first, then its margins shrink; it narrows to the room's width.
struct CardFit {
    int width = 560;
    bool symbol = true;
    int margin = 36;  // above and below its rows
    bool operator==(const CardFit&) const = default;
};
inline constexpr int kCardWidth = 560;
inline constexpr int kCardMargin = 36;
inline constexpr int kCardLeastMargin = 16;
// `room` is the stage's width and height less its margins; `rows` the height
// of the card's rows without the symbol, and `symbol` the symbol's with its spacing.
CardFit cardFit(int roomWidth, int roomHeight, int rows, int symbol);

inline constexpr const char* kTitle = "Start with a recording";
inline constexpr const char* kLead =
    "Drop a video, screenshot or project here, or record a Simulator, an iPhone or a Mac window.";

}  // namespace nimbalo::StartScreen
