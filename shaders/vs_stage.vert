#version 450
// The desk stage in the scene.
#define STAGE_VERTEX
#include "globals.glsl"
#include "stage_io.glsl"

layout(location = 0) in vec3 a_pos;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in float a_material;
// Colour and pbr are zero on the stage; they are named so that the shared
// mesh layout is consumed whole.
layout(location = 4) in vec3 a_color;
layout(location = 5) in vec2 a_pbr;

void main() {
    vec4 world = g.stage_model * vec4(a_pos, 1.0);
    gl_Position = g.view_proj * world;
    v_world = world.xyz;
    v_normal = (g.stage_model * vec4(a_normal, 0.0)).xyz;
    v_uv = a_uv;
    v_material = a_material;
    v_local = a_pos;
    if (a_material < -0.5) v_local += a_color + vec3(a_pbr, 0.0);
}
