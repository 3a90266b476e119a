#version 450
// The output: the frame's finishing steps (frame_finish.glsl) over the scene.
#include "frame_finish.glsl"

layout(location = 0) in vec2 v_uv;
layout(location = 0) out vec4 o_color;

void main() {
    ivec2 px = ivec2(gl_FragCoord.xy);
    o_color = finish_frame(first_at(px), v_uv, px);
}
