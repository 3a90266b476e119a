#pragma once
// The one mapping between time and horizontal position that every view of
// the timeline shares: `width` points span the recording's `duration`, and
// the timeline shows `lower` (the opening card's part, at or below 0) to
// `upper` (the recording's end plus the closing card's tail). A plain value,
// rebuilt by its owner on every layout change. Times are timeline seconds.
//
// Two x axes are used: content x, where time 0 is at 0 (the opening card's
// part lies at negative x), and surface x, where `lower` is at 0: the views
// that span the whole timeline (ruler, marks, shade, playhead, suggestions)
// lie over one rectangle whose left edge is `lower`.
#include <vector>

namespace nimbalo {

class Defaults;

struct TimelineScale {
    // Every caller snaps within this many points.
    static constexpr double kSnapThreshold = 8;
    // The panel's margin on either side of the timeline.
    static constexpr double kMargin = 14;

    double duration = 0.001;  // seconds, at least 0.001
    double width = 1;         // points from time 0 to `duration`, at least 1
    double lower = 0;         // first time shown, at most 0
    double upper = 0.001;     // last time shown, at least `duration`

    // A scale whose fields keep the rules above (non-finite values count as 0).
    static TimelineScale make(double duration, double width, double lower = 0, double upper = 0);
    // The panel's scale: the whole span from the opening card's lead to the
    // closing card's tail fills the available width less both margins (at
    // least 10 points), times the zoom.
    static TimelineScale fitted(double availableWidth, double zoom, double introLead, double duration,
                                double outroTail);

    double pointsPerSecond() const { return width / duration; }
    // Content x of a time, and back.
    double x(double t) const { return t * width / duration; }
    double time(double x) const { return x * duration / width; }
    // Surface x of a time, and back; the surface is surfaceWidth() wide.
    double surfaceX(double t) const { return (t - lower) * width / duration; }
    double surfaceTime(double x) const { return lower + x * duration / width; }
    double surfaceWidth() const { return (upper - lower) * width / duration; }
    // A time kept within lower...upper.
    double clamped(double t) const;
    // A distance in points as seconds on this scale.
    double reach(double points) const { return points / pointsPerSecond(); }

    // The nearest candidate (the first of equally near ones) when it lies
    // strictly within `threshold` points of `t` and snapping is on, else
    // `t`; never clamped. Reads the setting "timelineSnapping" from
    // `settings` on every call: only a stored Boolean false turns it off.
    double snap(double t, const std::vector<double>& candidates, double threshold, const Defaults* settings) const;

    bool operator==(const TimelineScale&) const = default;
};

// Whether drags snap: absent, or anything but a stored Boolean, counts as on.
bool snappingOn(const Defaults* settings);

}  // namespace nimbalo
