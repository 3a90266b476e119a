#pragma once
// The timeline panel's own arithmetic, kept apart from its widgets: how tall
// the panel may be for the rows it shows, the one list of rows (with their
// heights and gaps) that both the label column and the content lay out, the
// grip's clamped drag, the zoom's pinch and scrolling rules, and the
// playhead's spoken value. Lengths are in points; y is measured from the top
// of the content (under its top inset), which is also the label column's.
#include <optional>
#include <string>
#include <vector>

namespace nimbalo {

// What the panel shows, counted from the model and the preview on every
// layout pass.
struct PanelRowCounts {
    int eventRows = 0;           // largest event row + 1, 0 without events
    bool suggestionRow = false;  // suggestions and no camera row
    bool tapRow = false;         // adding taps, or touches exist
    bool cover = false;
    int deviceRows = 0;
    int audioLanes = 0;
    bool still = false;
};

enum class PanelRowKind { ruler, event, suggestion, video, taps, cover, device, audio };

struct PanelRow {
    PanelRowKind kind;
    int index = 0;  // among the rows of its kind
    double y = 0;
    double height = 0;
    bool operator==(const PanelRow&) const = default;
};

struct PanelHeight {
    static constexpr double kGrip = 8;
    static constexpr double kHeader = 44;
    static constexpr double kLabelWidth = 140;
    static constexpr double kTopInset = 2;
    static constexpr double kAdjustStep = 20;
    static constexpr double kDefaultStored = 236;

    double content = 0;  // every row but the video row, with the 24 under it
    double minimum = 0;
    double maximum = 0;
    double current = 0;
    double video = 0;  // the video row: all the room the panel gives beyond `content`

    // The panel for `counts` at the stored height, clamped (the stored value
    // itself is never rewritten by the clamp).
    static PanelHeight of(const PanelRowCounts& counts, double stored);
    double clamped(double h) const;
    // The stored height a grip drag asks for: up (negative translation)
    // makes the panel taller.
    double dragged(double origin, double translationY) const { return clamped(origin - translationY); }
    double adjusted(bool increment) const { return clamped(current + (increment ? kAdjustStep : -kAdjustStep)); }
};

// The rows top to bottom, the gaps between them left out; the label column
// and the content place their rows from this one list.
std::vector<PanelRow> panelRows(const PanelRowCounts& counts, double videoHeight);
// The content's height: the last row's bottom.
double panelContentHeight(const std::vector<PanelRow>& rows);

// Scrolling and zoom.
namespace panelzoom {
constexpr double kMin = 1;
constexpr double kMax = 12;
// The lane area scrolls only above this zoom.
bool scrolls(double zoom);
// The zoom a pinch of `magnification` gives from where it began.
double pinched(double base, double magnification);
// The horizontal scroll position that centres the playhead: surfaceX is the
// playhead's x on the timeline's surface, contentWidth the surface with both
// margins, visible the viewport's width.
double centred(double surfaceX, double contentWidth, double visible);
}  // namespace panelzoom

// The playhead's spoken value: "Playing" while playing (or "prefix,
// playing"); paused, the time counted from the finished video's start (the
// opening card's lead added) and " of " the display length, or "prefix, t".
std::string playheadValue(bool playing, double time, double intro, double displayLength,
                          const std::optional<std::string>& prefix);

}  // namespace nimbalo
