// The one uniform block every scene and post pass reads (std140, 1936 bytes;
// the engine writes it byte for byte from its own Globals struct), and the
// rest of group 0: the studio light map and the share of light reaching each
// device pixel.
#ifndef GLOBALS_GLSL
#define GLOBALS_GLSL

layout(std140, set = 0, binding = 0) uniform Globals {
    mat4 view_proj;
    mat4 model;
    vec4 cam_pos;
    vec4 light_dir;
    vec4 bg_top;
    vec4 bg_bottom;
    vec4 screen_uv;
    vec4 phone;
    vec4 shadow;
    vec4 resolution;
    vec4 bg_params;
    vec4 style;
    mat4 mirror;
    vec4 refl;
    vec4 touches[16];
    vec4 censor[32];
    vec4 censor_params;
    vec4 touch_params;
    vec4 ripple_color;
    vec4 env;
    mat4 inv_view_proj;
    mat4 inv_model;
    vec4 dof;
    vec4 bloom;
    vec4 post;
    vec4 pattern;
    vec4 pattern_color;
    vec4 bg_video;
    vec4 clay;
    vec4 shadow_tint;
    vec4 device_glow;
    vec4 shadow_geo;
    vec4 pointer;
    vec4 laptop;
    vec4 laptop_hinge;
    vec4 highlight[2];
    vec4 highlight_fx[2];
    vec4 highlight_color[2];
    vec4 bg_motion;
    vec4 bg_view;
    vec4 face;
    vec4 face_style;
    vec4 face_ring;
    vec4 bg_grad;
    vec4 bg_blend_color;
    vec4 lid;
    vec4 lid_slide;
    vec4 env_bg;
    mat4 stage_model;
    vec4 stage;
    mat4 light_vp;
} g;

layout(set = 0, binding = 1) uniform texture2D env_tex;
layout(set = 0, binding = 2) uniform sampler env_samp;
layout(set = 0, binding = 3) uniform texture2D occl_tex;

const float ENV_LEVELS = 6.0;
const float SHADOW_MARGIN = 1.5;
const int OCCL_TAPS = 10;
const int SHADOW_STEPS = 14;

const float PI = 3.14159265;
const float TAU = 6.28318531;
const float GOLDEN_ANGLE = 2.3999632;

#endif
