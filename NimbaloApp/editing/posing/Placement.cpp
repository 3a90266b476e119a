#include "NimbaloApp/editing/posing/Placement.h"

#include <cmath>

#include "NimbaloApp/model/AppModel.h"
#include "OstrelKit/records/MotionPresetInfo.h"

namespace nimbalo::Placements {

namespace {

struct Row {
    Placement placement;
    std::string_view raw;
    float x, y, yaw, pitch, roll;
    float scale;  // framings only
    Face face;
};

// The whole placement data, in case order.
constexpr std::array<Row, 10> kRows{{
    {Placement::center, "center", 0, 0, 0, 0, 0, 0,
     {"Centre", "rectangle.center.inset.filled", "Device in the middle"}},
    {Placement::left, "left", -0.2f, 0, 14, 0, 0, 0,
     {"Left", "rectangle.lefthalf.inset.filled", "Device on the left third, turned toward a headline on the right"}},
    {Placement::right, "right", 0.2f, 0, -14, 0, 0, 0,
     {"Right", "rectangle.righthalf.inset.filled", "Device on the right third, turned toward a headline on the left"}},
    {Placement::low, "low", 0, 0.1f, 0, 10, 0, 0,
     {"Low", "rectangle.bottomhalf.inset.filled", "Device lower, tipped back a little, with room for a headline above"}},
    {Placement::peekUp, "peekUp", 0, 0.48f, -8, 12, 0, 1.45f,
     {"Peek Up", "arrow.up.to.line.compact",
      "A large device rising from the bottom edge: the top of the screen, room above for a headline"}},
    {Placement::peekDown, "peekDown", 0, -0.48f, -8, -10, 0, 1.45f,
     {"Peek Down", "arrow.down.to.line.compact",
      "A large device hanging from the top edge: the bottom of the screen, room below"}},
    {Placement::corner, "corner", 0.3f, 0.3f, -18, 8, -12, 1.25f,
     {"Corner", "arrow.down.right.square", "A large device tipped into the lower-right corner"}},
    {Placement::towerLeft, "towerLeft", -0.25f, 0, 22, 2, 0, 1.05f,
     {"Tower Left", "rectangle.portrait.lefthalf.inset.filled",
      "A tall device on the left, turned toward text on the right"}},
    {Placement::towerRight, "towerRight", 0.25f, 0, -22, 2, 0, 1.05f,
     {"Tower Right", "rectangle.portrait.righthalf.inset.filled",
      "A tall device on the right, turned toward text on the left"}},
    {Placement::split, "split", -0.25f, 0, 0, 0, 0, 0.8f,
     {"Split", "rectangle.split.2x1", "The device square-on in the left half, the right half free for text"}},
}};

const Row& row(Placement p) { return kRows[size_t(p)]; }

}  // namespace

std::string_view rawValue(Placement p) { return row(p).raw; }

std::optional<Placement> fromRaw(std::string_view raw) {
    for (const Row& r : kRows)
        if (r.raw == raw) return r.placement;
    return std::nullopt;
}

bool isFraming(Placement p) { return size_t(p) >= size_t(Placement::peekUp); }

Face face(Placement p) { return row(p).face; }

void apply(Placement p, ostrel::Style& style, float resting) {
    const Row& r = row(p);
    style.deviceX = r.x;
    style.deviceY = r.y;
    style.deviceYawDeg = r.yaw;
    style.devicePitchDeg = r.pitch;
    style.deviceRollDeg = r.roll;
    if (isFraming(p)) {
        style.deviceScale = r.scale;
    } else if (style.deviceScale > 0.95f) {
        style.deviceScale = resting;
    }
}

std::optional<Placement> matching(const ostrel::Style& s) {
    for (const Row& r : kRows) {
        const bool placed = std::abs(s.deviceX - r.x) < 0.005f && std::abs(s.deviceY - r.y) < 0.005f &&
                            std::abs(s.deviceYawDeg - r.yaw) < 0.5f && std::abs(s.devicePitchDeg - r.pitch) < 0.5f &&
                            std::abs(s.deviceRollDeg - r.roll) < 0.5f;
        const bool sized =
            isFraming(r.placement) ? std::abs(s.deviceScale - r.scale) < 0.01f : s.deviceScale <= 0.95f;
        if (placed && sized) return r.placement;
    }
    return std::nullopt;
}

float restingSize(ostrel::OutputAspect aspect) {
    return aspect == ostrel::OutputAspect::landscape ? 0.9f : ostrel::defaultStyle().deviceScale;
}

void place(AppModel& model, Placement p) {
    const float resting = restingSize(model.aspect());
    model.updateStyle([&](ostrel::Style& s) { apply(p, s, resting); });
}

}  // namespace nimbalo::Placements
