#pragma once
// Where an audio clip's bar lies and what it shows, from the clip, its
// length on the timeline and the drag under way: plain arithmetic the bar
// calls on every redraw. x is content x (time 0 at 0), in points; clip
// times count from the start of the trimmed video, the scale's from the
// start of the recording.
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "NimbaloApp/timeline/TimelineScale.h"
#include "OstrelKit/timeline/AudioSettings.h"

namespace nimbalo {

namespace audiobar {

constexpr double kHeight = 24;      // a bar, and its row
constexpr double kRowGap = 4;       // between audio rows
constexpr double kMinWidth = 6;     // a bar never draws thinner
constexpr double kNameWidth = 72;   // the name shows from this width
constexpr double kNameInset = 7;
constexpr double kHandle = 7;       // a trim handle's width
constexpr double kMoveSlop = 4;     // a move starts past this many points
constexpr double kTrimSlop = 1;     // a trim past this many
constexpr double kShortest = 0.1;   // seconds a trim leaves at least
constexpr double kPeaksPerSecond = 40;

// The pending shifts of a drag, in seconds; empty between drags.
struct Drag {
    std::optional<double> move;  // of the start
    std::optional<double> lead;  // of the front edge
    std::optional<double> tail;  // of the length
    bool any() const { return move || lead || tail; }
    bool operator==(const Drag&) const = default;
};

struct Geometry {
    double shown = 0;  // seconds on the timeline
    double left = 0;   // content x
    double width = 0;  // points, at least kMinWidth
};

// `length`: the model's length of the clip; `trimStart`: the preview's.
Geometry geometry(const TimelineScale& s, const ostrel::AudioClip& clip, double length, double trimStart,
                  const Drag& drag = {});
// The file time the waveform starts at: the front trim moves it on at the
// clip's speed, so the drawing stays put under a moving front edge.
double waveformFrom(const ostrel::AudioClip& clip, const Drag& drag);
// The text on the bar: none below 72 points, else the file's name, with
// " ↻" when the clip loops.
std::optional<std::string> name(const ostrel::AudioClip& clip, double barWidth);
// A fade's shade width: the fade's time in points, never past the bar.
double fadeWidth(const TimelineScale& s, double fade, double barWidth);

struct Tick {
    double x = 0;      // left edge in the bar's coordinates
    bool bar = false;  // the beat falls on a bar: full height
    bool operator==(const Tick&) const = default;
};
// A time's whole-millisecond key, halves away from zero.
long long millisecondKey(double t);
// The ticks of `beats` (times on the clip's own time line), those whose key
// matches one of `bars`' full height.
std::vector<Tick> ticks(const TimelineScale& s, double clipStart, const std::vector<double>& beats,
                        const std::vector<double>& bars);

}  // namespace audiobar

}  // namespace nimbalo
