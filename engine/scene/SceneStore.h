#pragma once
// The scene an engine draws, as the set-up operations stored it, and every
// answer that needs no GPU: the state of a frame at a time (device pose,
// camera, the whole uniform block), the rest framing, point queries on the
// frame and the baking of the motion preset into a camera move. The GPU side
// only turns these values into passes.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "engine/DeviceMarkers.h"
#include "engine/ScreenRecords.h"
#include "engine/Style.h"
#include "engine/camera/CameraMove.h"
#include "engine/camera/CameraOffset.h"
#include "engine/geometry/FoldState.h"
#include "engine/geometry/PhoneDims.h"
#include "engine/motion/Preset.h"
#include "engine/scene/DeviceDims.h"
#include "engine/scene/Framing.h"
#include "engine/scene/PointQueries.h"
#include "engine/scene/SceneState.h"
#include "engine/touch/TouchTrack.h"
#include "engine/transition/DeviceTransition.h"

namespace engine {

enum class BackgroundMode : uint8_t { solid, gradient, image, blurredVideo, transparent, video };

// Where the primary device stands in the scene, in device heights; the
// scale is read within 0.2..3.
struct Placement {
    float pos_x = 0;
    float pos_y = 0;
    float pos_z = 0;
    float scale = 1;

    bool operator==(const Placement&) const = default;
};

// The geometric half of a frame: framing, device pose and camera.
struct ScenePose {
    RestFraming rest;
    float frame_h = 0;  // height of the visible frame at the rest distance
    transition::TransitionRuvi transition;
    ContentTurn turn;
    Mat4 motion;
    Mat4 model;
    camera::CameraOffset cam;
    float zoom = 0;     // how far a touch or area zoom has taken over, 0..1
    Vec3 eye;
    Vec3 look_at;
    float lens = 1;     // lens factor k
    float fov = 0;      // vertical field of view, radians
    float eye_distance = 0;
    Mat4 view_proj;
};

// Unit vector towards the desk stage's sun: the look's mood, or on the
// automatic mood the stage's own light.
Vec3 stage_sun(const Style& style);

struct SceneStore {
    // Output.
    uint32_t width = 1;
    uint32_t height = 1;
    bool ten_bit = false;

    // The recording on the primary screen.
    ScreenCrop crop;
    float screen_aspect = 1;
    uint32_t input_quarter_turns = 0;

    // The look and the device.
    Style style;
    motion::Preset preset = motion::Preset::Static;
    mesh::PhoneDims dims = style_dims(Style{}, 1.0f);
    bool has_model = false;  // dims come from a device model

    // Background and light.
    BackgroundMode background = BackgroundMode::gradient;
    float bg_image_aspect = 1;  // width / height of the background picture, 1 without one
    Rgb bg_top;
    Rgb bg_bottom;
    bool custom_env = false;    // an environment map replaces the studio light

    // The timeline.
    std::vector<camera::CameraMove> camera_moves;
    std::vector<camera::CameraMove> device_moves;
    std::vector<transition::DeviceTransition> transitions;
    std::vector<RotationMarker> rotation_markers;
    std::vector<duo::FoldMarker> fold_markers;
    Placement placement;
    std::vector<touch::TouchTrack> touches;
    double touch_offset = 0;  // recording time = output time + offset
    float indicator_radius = 0.03f;
    std::optional<touch::TouchTrack> pointer;
    float pointer_height = 0;
    std::vector<ScreenHighlight> highlights;
    std::vector<CensorRegion> censors;
    std::optional<double> visible_start;
    std::optional<double> visible_end;

    // Output width over height.
    float aspect() const { return static_cast<float>(width) / static_cast<float>(height); }

    // Recomputes the device dimensions from the look unless a device model
    // supplies them.
    void refresh_dims();
    mesh::PhoneDims compute_duo_framing_dims() const;
    RestFraming rest_framing_for(float aspect) const;
    bool primary_visible(double t) const;

    // The frame at t for an output of width / height `aspect`.
    SceneState scene_state_for(double t, float aspect) const;
    ScenePose pose_for(double t, float aspect) const;

    // (wall depth, floor height) of the device's shadow.
    std::array<float, 2> shadow_planes() const;

    // Where recording point (x, y) shows in the frame at t.
    std::optional<Point2> frame_point(double t, float x, float y) const;
    // The recording point on the screen under frame point (x, y) at t.
    std::optional<Point2> screen_point(double t, float x, float y) const;
    // The screen's then the body's corners in frame coordinates, each
    // top-left, top-right, bottom-right, bottom-left.
    std::optional<std::array<Point2, 8>> device_outline(double t, float aspect) const;
    // The focus offset that brings the nearest device under frame point
    // (x, y) into focus; `extras` are the other devices in the scene at t.
    std::optional<float> focus_at(double t, float x, float y, std::span<const FocusBody> extras = {}) const;

    // The motion preset as a keyframe move of `length` seconds.
    camera::CameraMove bake_motion(double length) const;

private:
    void fill_uniforms(const ScenePose& pose, double t, float aspect, Globals& g) const;
};

}  // namespace engine
