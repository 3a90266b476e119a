#pragma once
// One event bar's geometry, words and gestures without a widget: where it
// is drawn and how wide (never under 14 points), what it says (label,
// tooltip, spoken label, drag readout), and its drags: the whole bar moved
// with the end's snap point winning, an end dragged within its kind's
// shortest length, a click or Option-click, a keyframe diamond clicked or
// retimed, each giving a tick when a time first catches a snap point.
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "NimbaloApp/timeline/EventRows.h"
#include "NimbaloApp/timeline/KeyActions.h"
#include "NimbaloApp/timeline/TimelineScale.h"

namespace nimbalo {

class Haptics;

// What a bar hands out; the row gives these (snap excludes the bar's item).
struct PillCallbacks {
    std::function<double(double)> snap;
    std::function<void()> onMoveBegan;
    std::function<void(double start, double end, bool moving)> onChange;
    std::function<void()> onEnded;
    std::function<void()> onSelect;
    std::optional<KeyActions> keys;
};

namespace EventPillLook {
constexpr double kMinWidth = 14;
constexpr double kLabelWidth = 72;  // narrower bars show their symbol only
constexpr double kHandle = 6;
constexpr double kKeyLift = 3;
constexpr double kReadoutRise = 20;

double x(const TimelineScale& scale, const TimelineEvent& event);
double width(const TimelineScale& scale, const TimelineEvent& event);
bool showsLabel(double width);
// The label as drawn: a blur bar leaves out "Blur · ".
std::string shownLabel(const TimelineEvent& event);
std::string symbol(const TimelineEvent& event);
// The shortest an end drag or "Make Shorter" leaves a bar.
double minimumLength(EventKind kind);
std::string help(const TimelineEvent& event, bool hasKeys);
// "Label, 0:01.00 to 0:02.00", times counted from the scale's `lower`.
std::string spoken(const TimelineEvent& event, const TimelineScale& scale);
// A time as the readouts show it: from `lower`, never below zero.
std::string shownTime(double t, const TimelineScale& scale);
// Where a diamond's centre lies on a bar `width` wide: m = min(w/4, 9) in from either end.
double diamondCentre(double width, double at);
std::string diamondHelp(bool whole);
}  // namespace EventPillLook

class EventPillDrag {
public:
    struct KeyDrag {
        ostrel::Uuid id;
        double at = 0;  // the mark's place when pressed
        bool moved = false;
    };
    static constexpr double kSnapEpsilon = 0.000001;
    static constexpr double kKeyThreshold = 2;

    std::optional<std::pair<double, double>> dragOrigin;
    bool snapped = false;
    std::optional<double> snapAt;
    std::optional<KeyDrag> keyDrag;

    // ---- the bar (translations in points since the press)
    void moveChanged(const TimelineEvent& event, const TimelineScale& scale, const PillCallbacks& c,
                     double translation, Haptics* haptics);
    void edgeChanged(bool left, const TimelineEvent& event, const TimelineScale& scale, const PillCallbacks& c,
                     double translation, Haptics* haptics);
    void barEnded(const PillCallbacks& c);
    // A click at `x` points into a bar `width` wide.
    static void click(const PillCallbacks& c, double x, double width, bool option);

    // ---- a keyframe diamond of the bar
    void keyChanged(const KeyMark& mark, const TimelineEvent& event, double width, const PillCallbacks& c,
                    double translation, Haptics* haptics);
    void keyEnded(const KeyMark& mark, const PillCallbacks& c);

    // The readout above the bar while dragging, and its x from the bar's left.
    struct Readout {
        std::string text;
        double x = 0;
    };
    std::optional<Readout> readout(const TimelineEvent& event, const TimelineScale& scale) const;

    void noteSnap(double computed, double final, Haptics* haptics);
};

// The four named accessibility actions; false when the bar cannot move.
namespace EventPillActions {
bool perform(const std::string& action, const TimelineEvent& event, const PillCallbacks& c);
}  // namespace EventPillActions

}  // namespace nimbalo
