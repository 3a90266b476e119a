#version 450
// One triangle over the whole target, and the frame pixel of its top-left
// corner, which the draw hands over as its first instance (x + 65536 y).
layout(location = 0) flat out ivec2 v_corner;

void main() {
    vec2 p = vec2(float((gl_VertexIndex << 1) & 2), float(gl_VertexIndex & 2));
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
    v_corner = ivec2(gl_InstanceIndex & 65535, gl_InstanceIndex >> 16);
}
