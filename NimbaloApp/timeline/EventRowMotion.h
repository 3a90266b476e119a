#pragma once
// How the event row moves when its bars change: when the set of bars
// changes, every bar that moves springs to its new place, new bars and lane
// rows fade in (bars also grow from 0.9 at their leading edge) and gone ones
// fade out where they stood; when only the number of rows changes, the same
// with a quicker spring and new row backgrounds fade in. Any other change
// (a drag, a selection) shows at once, and with motion reduced nothing moves.
// Plain values: the row asks for each bar's look at a time of its scheduler.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "NimbaloApp/timeline/EventRows.h"

namespace nimbalo {

// A spring as the row's animations name it: `response` seconds for one
// undamped swing, `damping` the fraction of critical damping.
struct RowSpring {
    double response = 0.25;
    double damping = 0.85;
    // The share of the way from the old value to the new `t` seconds after
    // the change: 0 at the start, 1 at rest, a little past 1 on the way.
    double progress(double t) const;
    // Seconds until the motion stays within a thousandth of rest.
    double settles() const;
};

class EventRowMotion {
public:
    static constexpr RowSpring kBars{0.25, 0.85};
    static constexpr RowSpring kRows{0.2, 0.85};
    static constexpr double kGrowFrom = 0.9;

    struct Place {
        double x = 0, y = 0, width = 0;
        bool operator==(const Place&) const = default;
    };
    struct Look {
        Place place;
        double opacity = 1;
        double scale = 1;  // about the leading edge's middle
    };
    struct Leaving {
        TimelineEvent event;
        Look look;
    };
    using Placer = std::function<Place(const TimelineEvent&)>;

    // The row now shows `after` (it showed `before`), at `now` seconds.
    // `still`: motion reduced; everything stands at once.
    void show(const std::vector<TimelineEvent>& before, const std::vector<TimelineEvent>& after, int rows,
              const Placer& place, double now, bool still);
    // The look of a shown bar while it moves; none when it stands at its place.
    std::optional<Look> look(const std::string& id, double now) const;
    // The bars that went and still fade, oldest first.
    std::vector<Leaving> leaving(double now) const;
    // Opacity of row `row`'s background.
    double rowOpacity(int row, double now) const;
    // Whether anything still moves at `now`.
    bool moving(double now) const;

private:
    struct Track {
        Look from, to;
        double start = 0;
        RowSpring spring;
        std::optional<TimelineEvent> leaving;  // set for a bar that went
        Look at(double now) const;
        bool done(double now) const { return now - start >= spring.settles(); }
    };
    struct RowFade {
        int from = 0;
        double start = 0;
        RowSpring spring;
    };
    std::map<std::string, Track> tracks_;
    std::optional<RowFade> rowFade_;
    int rows_ = 0;
    bool shown_ = false;

    void prune(double now);
};

}  // namespace nimbalo
