#version 450
// The quick lens blur brought to the frame's size and the frame finished in
// the same pass, for frames without bloom or front titles.
#define DOF_QUICK_UP
#include "dof_quick.glsl"
#include "frame_finish.glsl"

layout(location = 0) in vec2 v_uv;
layout(location = 0) out vec4 o_color;

void main() {
    ivec2 px = ivec2(gl_FragCoord.xy);
    o_color = finish_frame(quick_blurred_at(px), v_uv, px);
}
