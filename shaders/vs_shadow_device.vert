#version 450
// Not shaded yet: every vertex lands outside the view, so it draws nothing.
layout(location = 0) in vec3 a_pos;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in float a_material;
layout(location = 4) in vec3 a_color;
layout(location = 5) in vec2 a_pbr;

void main() { gl_Position = vec4(2.0, 2.0, 2.0 + 0.0 * (a_pos.x + a_material), 1.0); }
