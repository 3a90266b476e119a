#pragma once
// One finger gesture on a simulator screen, in screen units (0 to 1 across
// the front app's frame) and seconds. Seconds are finite and not negative:
// callers bound them before they build a gesture.
#include <variant>
#include <vector>

namespace ostrel {

struct SimulatorGesture {
    struct Tap {
        double x = 0;
        double y = 0;
        bool operator==(const Tap&) const = default;
    };
    struct Hold {
        double x = 0;
        double y = 0;
        double seconds = 0;
        bool operator==(const Hold&) const = default;
    };
    struct Swipe {
        double x1 = 0;
        double y1 = 0;
        double x2 = 0;
        double y2 = 0;
        double seconds = 0;
        bool flick = false;  // speeds up to the end instead of easing in and out
        bool operator==(const Swipe&) const = default;
    };

    // One point of the finger's path, `after` seconds from touch-down.
    struct PathPoint {
        double after = 0;
        double x = 0;
        double y = 0;
        bool operator==(const PathPoint&) const = default;
    };

    static constexpr double tapSeconds = 0.07;

    std::variant<Tap, Hold, Swipe> motion;

    static SimulatorGesture tap(double x, double y) { return {Tap{x, y}}; }
    static SimulatorGesture hold(double x, double y, double seconds) { return {Hold{x, y, seconds}}; }
    static SimulatorGesture swipe(double x1, double y1, double x2, double y2, double seconds, bool flick) {
        return {Swipe{x1, y1, x2, y2, seconds, flick}};
    }

    double seconds() const;
    // The path the pose tool's finger follows, in time order; the recording
    // draws the touch from it.
    std::vector<PathPoint> path() const;

    bool operator==(const SimulatorGesture&) const = default;
};

}  // namespace ostrel
