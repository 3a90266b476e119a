#version 450
// Copies its input (alpha kept) for accumulation under a blend constant.
#include "post.glsl"

layout(location = 0) out vec4 o_color;

void main() { o_color = first_at(ivec2(gl_FragCoord.xy)); }
