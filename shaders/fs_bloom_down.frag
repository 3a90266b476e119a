#version 450
#include "post.glsl"

layout(location = 0) in vec2 v_uv;
layout(location = 0) out vec4 o_color;

void main() { o_color = vec4(box4(v_uv), 1.0); }
