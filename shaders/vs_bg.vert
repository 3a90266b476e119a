#version 450
// One triangle over the whole target; uv has x right and y down, 0..1.
layout(location = 0) out vec2 v_uv;

// 1: at the far plane, so that a depth test leaves what was drawn before it.
layout(constant_id = 0) const int BG_FAR = 0;

void main() {
    int i = gl_VertexIndex;
    vec2 p = vec2(float((2 * i) & 2), float(i & 2));
    gl_Position = vec4(2.0 * p - 1.0, BG_FAR == 1 ? 1.0 : 0.0, 1.0);
    v_uv = vec2(p.x, 1.0 - p.y);
}
