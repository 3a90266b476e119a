#pragma once
// The one stand-in for the canvas's points: the recorded screen fills a
// rectangle of the output frame (all of it unless the test moves it), points
// outside it are off the screen, and every question is counted.
#include <optional>

#include "NimbaloApp/model/EditingPorts.h"

namespace fakes {

class FakeCanvasPoints final : public nimbalo::CanvasPoints {
public:
    // Where the screen lies in the output frame: x, y, width, height as fractions.
    double screenX = 0, screenY = 0, screenW = 1, screenH = 1;
    std::optional<float> focus;
    // Every frame point is off the screen while set.
    bool offScreen = false;
    int screenAsks = 0;
    int frameAsks = 0;

    std::optional<float> focusAt(float, float) override { return focus; }
    std::optional<Point> screenPoint(double x, double y) override {
        ++screenAsks;
        if (offScreen) return std::nullopt;
        const Point p{(x - screenX) / screenW, (y - screenY) / screenH};
        if (p.first < 0 || p.first > 1 || p.second < 0 || p.second > 1) return std::nullopt;
        return p;
    }
    std::optional<Point> framePoint(double, double x, double y) override {
        ++frameAsks;
        if (offScreen) return std::nullopt;
        return Point{screenX + x * screenW, screenY + y * screenH};
    }
};

}  // namespace fakes
