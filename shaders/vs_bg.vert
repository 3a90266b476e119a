#version 450
// One triangle over the whole target; uv has x right and y down, 0..1.
layout(location = 0) out vec2 v_uv;

void main() {
    int i = gl_VertexIndex;
    vec2 p = vec2(float((2 * i) & 2), float(i & 2));
    gl_Position = vec4(2.0 * p - 1.0, 0.0, 1.0);
    v_uv = vec2(p.x, 1.0 - p.y);
}
