#pragma once
// The one uniform block every scene and post pass reads, byte for byte as the
// shaders declare it (std140: every member a vec4, a mat4 or an array of
// vec4, so each sits at the running 16-byte offset). Matrices are
// column-major. uv is the frame position (y down); display coordinates are
// positions on the upright recording (0..1, y down); screen heights are
// fractions of the displayed recording's height.
#include <array>
#include <cstddef>

#include "engine/math/Mat4.h"

namespace engine {

struct alignas(16) Globals {
    Mat4 view_proj;
    Mat4 model;  // primary device
    Vec4 cam_pos;
    Vec4 light_dir;  // unit, towards the key light
    Vec4 bg_top;     // linear
    Vec4 bg_bottom;
    Vec4 screen_uv;  // screen uv to display coordinates: xy scale, zw offset
    Vec4 phone;      // half width, half height, corner radius, shadow plane z
    Vec4 shadow;     // strength, quarter turns, time, output aspect
    Vec4 resolution; // width, height, 1 / width, 1 / height
    Vec4 bg_params;  // mode, image aspect, recording aspect, foldable state
    Vec4 style;      // shadow blur scale, screen sleep, matte glass, crease
    Mat4 mirror;
    Vec4 refl;       // strength, floor y, flat, outline centre above screen centre
    std::array<Vec4, 16> touches;
    std::array<Vec4, 32> censor;
    Vec4 censor_params;  // count, blur radius, coarse screen grid (1: 2 x 2 reads a pixel)
    Vec4 touch_params;   // ripple radius, indicator radius, count
    Vec4 ripple_color;
    Vec4 env;            // intensity, yaw, roll, background tint share
    Mat4 inv_view_proj;
    Mat4 inv_model;
    Vec4 dof;            // largest blur px, focus distance, screen plane z, lens blur taps
    Vec4 bloom;          // amount, threshold, -, screen light
    Vec4 post;           // vignette, softness, whole-frame grain, sRGB floats out
    Vec4 pattern;        // kind, spacing, weight, rotation
    Vec4 pattern_color;
    Vec4 bg_video;       // video blur, video dim, image blur, image dim
    Vec4 clay;
    Vec4 shadow_tint;
    Vec4 device_glow;
    Vec4 shadow_geo;     // on floor, floor y, footprint depth, on its side
    Vec4 pointer;        // tip x, y, height, alpha
    Vec4 laptop;         // sin lean, cos lean, base depth, thickness
    Vec4 laptop_hinge;   // hinge y, z, laptop, desktop display
    std::array<Vec4, 2> highlight;
    std::array<Vec4, 2> highlight_fx;
    std::array<Vec4, 2> highlight_color;
    Vec4 bg_motion;      // kind, place in loop, cycles, grain
    Vec4 bg_view;        // shift across, down, magnification, parallax
    Vec4 face;
    Vec4 face_style;
    Vec4 face_ring;
    Vec4 bg_grad;        // kind, angle, blend kind, motion amount
    Vec4 bg_blend_color; // sRGB, strength
    Vec4 lid;            // cos, sin of the lid's turn, pivot y, z
    Vec4 lid_slide;
    Vec4 env_bg;         // studio as background, tilt, contrast
    Mat4 stage_model;
    Vec4 stage;          // kind, back wall z, mood, desk lamp
    Mat4 light_vp;

    friend constexpr bool operator==(const Globals&, const Globals&) = default;
};

static_assert(sizeof(Globals) == 1936);
static_assert(offsetof(Globals, view_proj) == 0);
static_assert(offsetof(Globals, model) == 64);
static_assert(offsetof(Globals, cam_pos) == 128);
static_assert(offsetof(Globals, style) == 272);
static_assert(offsetof(Globals, mirror) == 288);
static_assert(offsetof(Globals, refl) == 352);
static_assert(offsetof(Globals, touches) == 368);
static_assert(offsetof(Globals, censor) == 624);
static_assert(offsetof(Globals, censor_params) == 1136);
static_assert(offsetof(Globals, inv_view_proj) == 1200);
static_assert(offsetof(Globals, inv_model) == 1264);
static_assert(offsetof(Globals, dof) == 1328);
static_assert(offsetof(Globals, laptop_hinge) == 1520);
static_assert(offsetof(Globals, highlight) == 1536);
static_assert(offsetof(Globals, highlight_fx) == 1568);
static_assert(offsetof(Globals, highlight_color) == 1600);
static_assert(offsetof(Globals, bg_motion) == 1632);
static_assert(offsetof(Globals, env_bg) == 1776);
static_assert(offsetof(Globals, stage_model) == 1792);
static_assert(offsetof(Globals, stage) == 1856);
static_assert(offsetof(Globals, light_vp) == 1872);

}  // namespace engine
