#pragma once
// The selected zoom or blur area as the stage shows and edits it: which area
// is on show, where its corners land in the output frame, a drag that moves
// it or pulls one corner (flipping past the opposite one, never thinner than
// 0.03), the six nudges of assistive technologies, and the clamp and
// write-back every change ends in. Rects are [x, y, width, height] of the
// recorded screen; stage points are fractions of the output frame.
#include <QPointF>
#include <QSizeF>

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "NimbaloApp/model/EditingPorts.h"
#include "OstrelKit/platform/Uuid.h"

namespace nimbalo {

class AppModel;

namespace CanvasAreas {

// Which item an area edits.
struct Target {
    enum class Kind : uint8_t { shot, censor };
    Kind kind = Kind::shot;
    ostrel::Uuid id;
    bool operator==(const Target&) const = default;
};

struct Area {
    Target target;
    std::vector<float> rect;
    bool zoom = true;  // a zoom (accent colour) or a blur area (pink)
    std::string label;
};

// The narrowest an area gets.
inline constexpr float kSmallest = 0.03f;

// The area of the selected zoom-to-area move, else of the selected blur area
// while the playhead lies within its span (a whole-video one always); none
// for anything else.
std::optional<Area> current(const AppModel& model);

// The rect's corners (0 top left, then clockwise) in stage points of a stage
// of `size`, at timeline time `at`; none when any lies off the device's screen.
std::optional<std::array<QPointF, 4>> corners(const std::vector<float>& rect, CanvasPoints* points, double at,
                                              QSizeF size);

// Width and height at most 1, then the origin kept inside the screen.
std::vector<float> clamp(const std::vector<float>& rect);
// Replaces the area's rect in the model; a vanished item changes nothing.
void write(AppModel& model, const Target& target, const std::vector<float>& rect);

enum class Nudge : uint8_t { up, down, left, right, larger, smaller };
// The actions' names, in the order they are offered.
const std::vector<std::pair<Nudge, std::string>>& nudges();
// One nudge, the size kept at least kSmallest, clamped.
std::vector<float> nudged(const std::vector<float>& rect, Nudge nudge);
// Nudges the area on show and writes it back.
void nudge(AppModel& model, Nudge nudge);

// One drag gesture on the outline (no corner) or on a corner handle. Every
// step starts from where the drag began, so the area follows the pointer
// without drift; a step whose point is past the screen's edge takes the
// edge's point, one that meets no screen at all changes nothing.
class Drag {
public:
    // `start` and `now` are points of the overlay, of size `size`.
    void change(AppModel& model, CanvasPoints* points, std::optional<int> corner, QPointF start, QPointF now,
                QSizeF size);
    void end(AppModel& model);
    bool active() const { return state_.has_value(); }

private:
    struct State {
        Target target;
        std::optional<int> corner;
        std::vector<float> startRect;
        CanvasPoints::Point startPoint;
    };
    std::optional<State> state_;
};

}  // namespace CanvasAreas

}  // namespace nimbalo
