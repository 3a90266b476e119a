// The lens blur's disc at one pixel: the exact blur's and, for the cheap
// frames' half-size blur, its passes'.
#ifndef DOF_DISC_GLSL
#define DOF_DISC_GLSL

#include "post.glsl"

// Nothing near p blurred by a pixel or more, in a blur that reaches two
// pixels or more elsewhere: the disc would only soften the sharp picture a
// little, which a cheap frame leaves out.
bool sharp_around(ivec2 p) { return g.dof.x >= 1.5 && second_at(p).r < 0.5 && third_at(p / 8).r < 1.0; }

vec4 disc_blur(ivec2 p) {
    vec4 centre = second_at(p);
    float R = g.dof.x;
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
    return acc / total;
}

#endif
