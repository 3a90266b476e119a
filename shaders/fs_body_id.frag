#version 450
// Which triangle of the body each sample shows, for the visibility pass: its
// index + 1 (0: the screen, which draws over the body) in two digits of
// base 2048, each whole in a half float.
layout(constant_id = 0) const int SCREEN = 0;

layout(location = 6) flat in uint v_first_triangle;

layout(location = 0) out vec4 o_id;

void main() {
    uint id = SCREEN != 0 ? 0u : v_first_triangle + uint(gl_PrimitiveID) + 1u;
    o_id = vec4(float(id & 2047u), float(id >> 11), 0.0, 1.0);
}
