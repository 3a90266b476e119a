#version 450
#include "screen.glsl"

layout(location = 0) out vec4 o_color;

void main() { o_color = vec4(screen_color(v_world, v_normal), 1.0); }
