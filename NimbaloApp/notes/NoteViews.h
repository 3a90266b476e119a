#pragma once
// What the notes views show, enable and call, worked out from the window's
// note session without a widget: the page's empty state, the composer and
// its setup notice, one note's row, the timeline pins and the spot marker.
// The widgets draw these values and hand every action to the session.
#include <QImage>

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "NimbaloApp/editing/notes/CutNote.h"
#include "NimbaloApp/editing/notes/NoteSession.h"
#include "OstrelKit/platform/Uuid.h"

namespace nimbalo::notes {

// The colours the views use, mapped to the palette by the widgets.
enum class Tone : uint8_t { primary, secondary, accent, green, yellow };

inline constexpr std::array<const char*, 5> kReadyMade = {"Closer on this", "Hold here a little longer",
                                                          "Add a title here that says what this does",
                                                          "Make this part quicker", "Smooth out the camera here"};
inline constexpr const char* kHeading = "What should change?";
inline constexpr const char* kHelp =
    "Put the playhead on a moment, select or point at something, and say it. Each change is one undo step, shown "
    "with the picture before and after.";
inline constexpr const char* kClaudeDownload = "https://docs.anthropic.com/en/docs/claude-code/setup";

// The first working note, in list order; none when no note works.
const CutNote* workingNote(const NoteSession::Notes& notes);
// The playhead's moment in the trimmed recording, as the composer shows it.
std::string moment(double time, double trimStart);

// The transport's note chip while a note works: its activity and its text.
struct Chip {
    ostrel::Uuid id;
    std::string status;
    std::string tooltip;
};
std::optional<Chip> chip(const NoteSession::Notes& notes);

struct Composer {
    std::optional<std::string> setup;  // notes can't run: the notice with this reason, nothing else
    std::string placeholder;
    bool working = false;   // the stop stands in the send place
    bool pointing = false;  // "Pointing" rather than "Point"
    bool pointEnabled = true;
    bool canGive = false;             // the send circle is the accent colour exactly then
    std::optional<std::string> chip;  // the selection in words
    std::string chipTip;
    std::string moment;
};

struct ComposerInput {
    const NoteSession::Notes* notes = nullptr;
    std::optional<std::string> unavailable;
    std::string text;
    bool hasSpot = false;
    std::optional<std::string> selection;
    double time = 0;
    double trimStart = 0;
};
Composer composer(const ComposerInput& in);
// The text a give hands on, trimmed; none when it is blank or a note works.
std::optional<std::string> toGive(const std::string& text, bool working);

struct Setup {
    bool missing = false;  // `claude` was not found
    std::string heading;
    std::vector<std::string> body;  // texts, top to bottom
    std::string action;             // "Get Claude Code" or "Open Settings"
};
Setup setup(bool claudeFound, const std::string& why);

// One picture cell of a note's row.
struct Cell {
    std::string label;
    bool chosen = false;
    std::string tooltip;
    std::optional<size_t> take;  // none: the before picture, only hovered
    QImage picture;
};

struct Entry {
    std::string moment;    // "at " and the note's moment
    double tint = 0.2;     // the bubble's accent opacity
    bool spinner = false;  // the working indicator instead of a symbol
    std::string icon;
    Tone iconTone = Tone::secondary;
    std::string status;
    bool statusSecondary = false;
    std::vector<std::string> choices;
    bool choicesEnabled = false;
    std::vector<Cell> cells;
    bool undo = false;
    bool another = false;
    bool tryAgain = false;
    bool runsEnabled = false;  // "Another Take" and "Try Again"
    bool removable = false;    // "Remove from Notes" in the row's menu
};

struct EntryInput {
    std::optional<ostrel::Uuid> showing;
    bool busy = false;    // some note works
    bool newest = false;  // the last note of the list
};
Entry entry(const CutNote& note, const EntryInput& in);
bool madeChange(const CutNote& note);
// Whether leaving a cell clears the peek: only while it still holds that cell's picture.
bool leavingClears(const std::optional<NotePeek>& peek, const QImage& cell);

// What the pins use of the timeline's scale: `width` points span `duration` seconds.
struct PinScale {
    double duration = 1;
    double width = 1;
};

// The timeline pins.
struct NotePins {
    static constexpr double kHeight = 28;
    static constexpr double kWidth = 16;
    static constexpr double kPinHeight = 14;
    // The pin's colour and opacity.
    struct Ink {
        Tone tone;
        double opacity;
        bool operator==(const Ink&) const = default;
    };
    static Ink color(const CutNote& note, const std::optional<ostrel::Uuid>& showing);
    static const char* symbol(const CutNote& note);
    // A working note's pin wears an open ring around its bubble: the bubbles
    // alone differ in a few pixels, and a finished note shown in the accent
    // colour, or a still pin under reduced motion, would pass for working.
    static bool ringed(const CutNote& note);
    static constexpr double kRingDiameter = 13;
    static constexpr double kRingWidth = 1.5;
    static std::string tooltip(const CutNote& note);
    // The left edge of the pin's frame on a scale of `width` points over `duration` seconds.
    static double left(double pin, double trimStart, double duration, double width);
};

// The spot marker: a 28-point ring centred on the spot's preview point.
struct Marker {
    static constexpr double kSize = 28;
    double x = 0, y = 0;  // its top-left corner in the area
};
Marker marker(const NoteSpot& spot, double width, double height);
// The spot a click at (x, y) of a W by H area chooses, given the screen
// point the preview answers for its fractions; none off the screen.
std::optional<NoteSpot> spotAt(double x, double y, double width, double height,
                               const std::optional<std::pair<double, double>>& screen);

}  // namespace nimbalo::notes
