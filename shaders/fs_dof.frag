#version 450
// Lens blur: 64 taps on a disc (fewer for a cheap frame: g.dof.w, spread
// over the same disc), each tap reaching as far as its own blur, a farther
// tap no farther than the centre's (no halo of background round a sharp
// device). Colour and alpha are averaged together. The third input is the
// largest blur a tap from each 8 x 8 block can land on.
#include "post.glsl"

layout(location = 0) out vec4 o_color;

void main() {
    ivec2 p = ivec2(gl_FragCoord.xy);
    vec4 centre = second_at(p);
    float R = g.dof.x;
    if (R < 0.5) {
        o_color = first_at(p);
        return;
    }
    // Fewer taps weigh the centre as much against them as 64 would.
    float disc = g.dof.w >= 2.0 ? min(g.dof.w, 64.0) : 64.0;
    float total = disc / 64.0;
    vec4 acc = first_at(p) * total;
    // Taps lie farther out as i grows, and a tap at r weighs nothing once no
    // blur it can land on reaches r - 1: past the largest near this pixel's
    // block, the rest would add nothing.
    float most = third_at(p / 8).r;
    int taps = int(min(disc * ((most + 1.0) / R) * ((most + 1.0) / R), disc - 2.0)) + 2;
    for (int i = 0; i < taps; ++i) {
        float r = R * sqrt((float(i) + 0.5) / disc);
        float a = GOLDEN_ANGLE * float(i);
        ivec2 q = p + ivec2(round(vec2(cos(a), sin(a)) * r));
        vec4 tap = second_at(q);
        float reach = tap.r;
        if (tap.g > centre.g + 0.01) reach = min(reach, centre.r);
        float w = clamp(reach - r + 1.0, 0.0, 1.0);
        acc += first_at(q) * w;
        total += w;
    }
    o_color = acc / total;
}
