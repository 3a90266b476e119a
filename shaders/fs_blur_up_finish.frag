#version 450
// A cheap frame's half-size lens blur brought to the frame's size and the
// frame finished in the same pass: one pass fewer, and each costs the
// software renderer's threads a wait for their cores. The blur as
// fs_dof_up fills it in; for frames without bloom or front titles (their
// glow and titles are not bound here).
#include "dof_disc.glsl"
#define FINISH_FIRST_ID 1
#include "frame_finish.glsl"

layout(set = 2, binding = 0) uniform texture2D half_blur;
layout(location = 0) in vec2 v_uv;
layout(location = 0) out vec4 o_color;

vec4 blurred_at(ivec2 p) {
    if (g.dof.x < 0.5 || sharp_around(p)) return first_at(p);
    ivec2 h = p / 2;
    ivec2 odd = p - h * 2;
    if (odd == ivec2(0)) return texelFetch(half_blur, h, 0);
    vec4 own = second_at(p);
    bool between = own.r >= 1.0;
    vec4 acc = vec4(0.0);
    float n = 0.0;
    for (int y = 0; y <= odd.y; ++y) {
        for (int x = 0; x <= odd.x; ++x) {
            ivec2 j = h + ivec2(x, y);
            between = between && abs(second_at(j * 2).g - own.g) <= 0.05 * own.g;
            acc += texelFetch(half_blur, clamp(j, ivec2(0), textureSize(half_blur, 0) - 1), 0);
            n += 1.0;
        }
    }
    return between ? acc / n : disc_blur(p);
}

void main() {
    ivec2 px = ivec2(gl_FragCoord.xy);
    o_color = finish_frame(blurred_at(px), v_uv, px);
}
