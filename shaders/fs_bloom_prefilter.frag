#version 450
// The bright part of the scene, with a soft knee, at half size.
#include "post.glsl"

layout(location = 0) in vec2 v_uv;
layout(location = 0) out vec4 o_color;

void main() {
    vec3 c = box4(v_uv);
    float b = max(c.r, max(c.g, c.b));
    float t = g.bloom.y;
    float k = t / 2.0;
    float soft = clamp(b - t + k, 0.0, 2.0 * k);
    soft = soft * soft / (4.0 * k + 0.0001);
    float w = max(soft, b - t) / max(b, 0.0001);
    o_color = vec4(c * w, 1.0);
}
