#pragma once
// The video row's arithmetic, apart from its widgets: where the darkening,
// the clips, their edge strips, the trim handles and the live previews of a
// drag stand, where a dragged clip lands, how far a slip moves the source,
// how an edge snaps to the beats, and the small labels the drags show.
// x is content x (time 0 at 0) in points; times are timeline seconds.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "NimbaloApp/editing/clips/ClipEdits.h"
#include "NimbaloApp/timeline/TimelineScale.h"

namespace nimbalo {

class Defaults;

namespace videorow {

using Segs = std::vector<ClipEdits::ClipCell>;

constexpr double kHandleWidth = 10;
constexpr double kTapsExtra = 16;
constexpr double kEdgeStrip = 8;
constexpr double kDarkening = 0.35;
constexpr double kLabelRaise = 26;
constexpr double kShortestOutline = 4;
constexpr double kTapJumpLead = 0.3;

struct Span {
    double x = 0;
    double width = 0;
    bool operator==(const Span&) const = default;
};

// The seconds the opening card adds before the content: its length less
// 0.5 s when that leaves something, else 0.
double openingLead(double intro);
// A pointer x as a time, kept within the scale's lower...upper.
double timeAt(const TimelineScale& s, double x);
// The row's height: 16 points more while taps are being added or touches exist.
double rowHeight(double height, bool addingTaps, bool hasTouches);

// The darkened parts before and after the trim.
std::pair<Span, Span> darkened(const TimelineScale& s, double trimStart, double trimEnd);
// A clip's cell: at its start, at least 2 points wide.
Span clipFrame(const TimelineScale& s, double start, double duration);

// One grab strip on a clip's edge.
struct Edge {
    int index = 0;
    bool leading = false;
    double time = 0;
    double x = 0;  // the strip's left side, 8 points wide
    bool operator==(const Edge&) const = default;
};
// A leading strip on every clip but the first, a trailing one on every clip
// but the last, and on the last too when it is frozen.
std::vector<Edge> edgeStrips(const TimelineScale& s, const Segs& segs);

// The two trim handles, and the frame around the trim while one is dragged.
Span startHandle(const TimelineScale& s, double trimStart, double handleWidth);
Span endHandle(const TimelineScale& s, double trimEnd, double handleWidth);
Span trimFrame(const TimelineScale& s, double trimStart, double trimEnd, double handleWidth);
// The stretch of a clip's frame its chip is laid in (the chip keeps its
// leading inset inside it): a start handle standing over the chip's place
// moves the stretch's start past the handle, an end handle inside the clip
// ends it there, so neither handle covers the chip, which shrinks to fit.
Span chipSpan(const Span& clip, const Span& startHandle, const Span& endHandle, double leading);

// Where a clip dropped at pointer x lands: the first clip whose middle lies
// after the time there, else after the last clip; 0 with no clips.
int dropSlot(const TimelineScale& s, double x, const Segs& segs);
// The drop marker's time for a slot.
double dropTime(int slot, const Segs& segs);
// The seconds of source a slip by dx points moves (right shows earlier
// source); not clamped, so a slip to the left works as well.
double slipSeconds(const TimelineScale& s, double dx, double speed);
// A time snapped within 8 points to the music's beats (each after the trim
// start), as the snapping setting allows.
double onBeat(const TimelineScale& s, double t, const std::vector<double>& beats, double trimStart,
              const Defaults* settings);

// A label over the row: its text and its left side.
struct Label {
    std::string text;
    double x = 0;
    bool operator==(const Label&) const = default;
};
// "Start 0:03.70 · Length 0:05.00" while a trim handle is dragged.
Label trimReadout(const TimelineScale& s, bool start, double trimStart, double trimEnd, double lead);
// The outline and label of a clip edge dragged to e.
struct EdgePreview {
    Span outline;
    Label label;
};
EdgePreview edgePreview(const TimelineScale& s, double start, double duration, bool leading, double e);
// "Cut at " and the dragged time counted from the trim start.
Label cutAt(const TimelineScale& s, double t, double trimStart);
// The slip's outline over the clip and "Shows a–b of the recording".
EdgePreview slipPreview(const TimelineScale& s, double start, double duration, std::pair<double, double> range);

// The skim line's frame (60 points, centred on the time) and its label.
struct Skim {
    double frameX = 0;
    std::string label;
};
Skim skimLine(const TimelineScale& s, double time, double lead);

}  // namespace videorow

}  // namespace nimbalo
