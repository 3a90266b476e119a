#version 450
// One triangle that covers the whole target. uv is (0, 0) at the target's
// top-left corner and (1, 1) at its bottom-right, like texture coordinates.
layout(location = 0) out vec2 v_uv;

void main() {
    vec2 p = vec2(float((gl_VertexIndex << 1) & 2), float(gl_VertexIndex & 2));
    v_uv = p;
    // Clip space has y up: uv.y = 0 is the top edge (+1).
    gl_Position = vec4(p.x * 2.0 - 1.0, 1.0 - p.y * 2.0, 0.0, 1.0);
}
