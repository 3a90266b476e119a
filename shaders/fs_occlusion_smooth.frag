#version 450
// Smooths the raw occlusion over 4 x 4 pixels, weighting neighbours by how
// close their distance from the eye is, so edges stay sharp.
#include "occlusion.glsl"

layout(location = 0) out vec4 o_light;

void main() {
    ivec2 px = ivec2(gl_FragCoord.xy);
    float d = depth_at(px);
    if (d >= 1.0) {
        o_light = vec4(1.0);
        return;
    }
    float sum = 0.0;
    float total = 0.0;
    for (int j = -2; j <= 1; ++j) {
        for (int i = -2; i <= 1; ++i) {
            ivec2 q = clamp_pixel(px + ivec2(i, j));
            float a = abs((1.0 - depth_at(q)) / max(1.0 - d, 1e-7) - 1.0) * 350.0;
            float w = exp(-a * a);
            sum += (in_occl_box(q) ? texelFetch(occl_raw, q, 0).r : 1.0) * w;
            total += w;
        }
    }
    o_light = vec4(sum / max(total, 0.0001), 0.0, 0.0, 1.0);
}
