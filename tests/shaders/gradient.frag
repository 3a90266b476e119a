#version 450
// Test pattern in linear light: red follows x, green follows y (downward),
// blue is a fixed 0.25.
layout(location = 0) in vec2 v_uv;
layout(location = 0) out vec4 o_color;

void main() {
    o_color = vec4(v_uv.x, v_uv.y, 0.25, 1.0);
}
