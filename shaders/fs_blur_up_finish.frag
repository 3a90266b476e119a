#version 450
// A cheap frame's half-size lens blur brought to the frame's size and the
// frame finished in the same pass: one pass fewer, and each costs the
// software renderer's threads a wait for their cores. For frames without
// bloom or front titles (their glow and titles are not bound here).
#include "dof_disc.glsl"
#include "dof_up.glsl"
#define FINISH_FIRST_ID 1
#include "frame_finish.glsl"

layout(location = 0) in vec2 v_uv;
layout(location = 0) out vec4 o_color;

void main() {
    ivec2 px = ivec2(gl_FragCoord.xy);
    o_color = finish_frame(blurred_at(px), v_uv, px);
}
