#pragma once
// Pieces of the point queries that the other devices in a scene share.
#include <array>
#include <optional>

#include "engine/geometry/PhoneDims.h"
#include "engine/math/Mat4.h"

namespace engine {

// A point of the output frame or of the recording, as fractions, y down.
using Point2 = std::array<float, 2>;

// The kept part of a recording: x, y, w, h as fractions of it.
struct ScreenCrop {
    float x = 0;
    float y = 0;
    float w = 1;
    float h = 1;

    bool operator==(const ScreenCrop&) const = default;
};

// A device's screen as one frame sees it.
struct ScreenView {
    Mat4 view_proj;
    Mat4 model;
    mesh::PhoneDims dims;
    ScreenCrop crop;
};

// Where recording point (x, y) shows in the frame; absent behind the eye.
// Points outside the crop map too, outside the screen.
std::optional<Point2> frame_point_on(const ScreenView& view, float x, float y);

// The recording point on the screen under frame point (x, y); absent when
// the line of sight runs along the screen's plane, meets it outside the
// screen or only behind the eye, or when the screen faces away.
std::optional<Point2> screen_point_on(const ScreenView& view, float x, float y);

// A device body a focus ray can hit: its model matrix and dimensions.
struct FocusBody {
    Mat4 model;
    mesh::PhoneDims dims;
};

// Distance from `eye` to where the line of sight from `near` towards `far`
// (world space, `near` on the near plane) enters the body's box; absent
// when it misses.
std::optional<float> focus_ray_hit(const FocusBody& body, Vec3 near, Vec3 far, Vec3 eye);

}  // namespace engine
