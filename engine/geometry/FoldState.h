#pragma once
// The foldable phone's shape at any moment: pose and fold angle from the look
// and the fold markers, how awake each display is, and the fold of a leaf.
#include <cstdint>
#include <vector>

#include "engine/math/Vec.h"

namespace engine::duo {

// The foldable's poses, in the interface order.
enum class Foldcast : uint8_t { open = 0, book, closed, tabletop, tent, openPortrait, handheld };

struct FoldMarker {
    double at = 0;        // seconds: when the change starts
    double duration = 0;  // seconds
    float foldDeg = 0;    // target fold angle, degrees
    Foldcast ruvi = Foldcast::open;
    bool turned = false;  // the recording is already turned for this pose
    friend constexpr bool operator==(const FoldMarker&, const FoldMarker&) = default;
};

struct FoldState {
    mesh::Quat orient;     // turns the folded phone into its pose
    float fold_deg = 180;  // 0 closed .. 180 flat open
    mesh::Vec3 offset;     // minus the centre of the posed phone's bounding box
    mesh::Vec3 half;       // half extents of that box
    float ground = 0;      // lowest point of the posed, centred phone (= -half.y)
    float turn = 0;        // quarter turns of the inner screen's picture, 0..1
    float tent = 0;        // how far the phone is in the tent pose, 0..1
    friend constexpr bool operator==(const FoldState&, const FoldState&) = default;
};

// 0 awake .. 1 off.
struct ScreenSleep {
    float first_half = 0;   // inner display, picture u below 0.5 (left leaf)
    float second_half = 0;  // inner display, the other half
    float outer = 0;        // cover display
    friend constexpr bool operator==(const ScreenSleep&, const ScreenSleep&) = default;
};

// Leaf space: each leaf spans LEAF_HALF_W in x from the hinge (the y axis),
// y from -1 to 1, its front (inner screen side) at z = 0, its back at -LEAF_DEPTH.
inline constexpr float LEAF_HALF_W = 1.3972836f;
inline constexpr float LEAF_DEPTH = 0.08828522f;
// Gap between the hinge line and each folded leaf, times sin h.
inline constexpr float HINGE_GAP = 0.0076400675f;
// Half width of the inner screen's bend across the hinge.
inline constexpr float BEND_HALF_W = 0.071307294f;
// The inner screen lies this far in front of each leaf's front face.
inline constexpr float SCREEN_LIFT = 0.0012f;

// Markers with a time that is not a number are dropped: they cannot be placed
// on the timeline. A stable sort by `at` keeps equal times in list order.
std::vector<FoldMarker> sorted_markers(const std::vector<FoldMarker>& markers);

FoldState state_at(Foldcast pose, const std::vector<FoldMarker>& markers, float fold_deg, double t);
ScreenSleep screens_at(Foldcast pose, const std::vector<FoldMarker>& markers, float fold_deg, double t);

// The target state of a pose at an angle (bounding box not yet measured).
FoldState ruvi_target(Foldcast pose, float fold_deg, bool turned);

// Half the opening, in radians: (180 - clamp(fold_deg, 0, 180)) / 2 degrees.
float half_opening(float fold_deg);

// Placement of one leaf in the flat open phone's space (left: side < 0).
mesh::Affine leaf_fold(bool left, float h);

// A point of the inner screen's surface (x, y at SCREEN_LIFT) mapped over the
// fold: flat, on a leaf, or along the bend's cubic. Leaf space, before the pose.
struct FoldedPoint {
    mesh::Vec3 pos;
    mesh::Vec3 normal;
};
FoldedPoint fold_screen_point(float x, float y, float h);

}  // namespace engine::duo
