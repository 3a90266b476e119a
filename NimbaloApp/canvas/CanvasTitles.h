#pragma once
// Titles placed by hand on the stage: which titles get a handle at the
// playhead, a drag that moves a title's centre in fractions of the output
// frame, snapping it to a few guide lines (with one haptic tick on arriving)
// and keeping a text title's box inside the frame, and the nudges of
// assistive technologies.
#include <QPointF>
#include <QSizeF>

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "OstrelKit/platform/Geometry.h"
#include "OstrelKit/platform/Uuid.h"
#include "OstrelKit/timeline/Title.h"

namespace nimbalo {

class AppModel;
class Haptics;

namespace CanvasTitles {

// Guide lines, in tie-break order (the centre wins a tie with the thirds).
inline constexpr std::array<float, 3> kSnapXs{0.5f, 1.0f / 3, 2.0f / 3};
inline constexpr std::array<float, 5> kSnapYs{0.5f, 1.0f / 3, 2.0f / 3, 0.1f, 0.87f};
// The snap zone, in points on screen.
inline constexpr double kSnapPoints = 6;

// The titles that get a handle now, in the model's order; `dragged` keeps
// its handle past its time span until the drag ends.
std::vector<ostrel::Title> onScreen(const AppModel& model, std::optional<ostrel::Uuid> dragged);

struct DragState {
    ostrel::Uuid id;
    float startX = 0;
    float startY = 0;
    std::optional<float> snapX;
    std::optional<float> snapY;
};

// One drag gesture on a title's handle.
class Drag {
public:
    // One step with the total translation since the drag began (points);
    // `box` is the title's box (fractions), `frame` the overlay's size (points).
    void step(AppModel& model, Haptics* haptics, const ostrel::Title& title, QSizeF translation, ostrel::Size box,
              QSizeF frame);
    void end(AppModel& model);
    const std::optional<DragState>& state() const { return state_; }

private:
    std::optional<DragState> state_;
};

// Moves a title by fractions of the frame, each axis held to 0...1; no snap.
void nudge(AppModel& model, const ostrel::Uuid& id, float dx, float dy);
// The accessibility actions, in order, with their moves.
struct NudgeAction {
    std::string name;
    float dx = 0;
    float dy = 0;
};
const std::vector<NudgeAction>& nudges();

std::string accessibilityLabel(const ostrel::Title& title);
std::string tooltip(const ostrel::Title& title);

}  // namespace CanvasTitles

}  // namespace nimbalo
