// The lens blur's disc at one pixel: the exact blur's and, for the cheap
// frames' half-size blur, its passes'.
#ifndef DOF_DISC_GLSL
#define DOF_DISC_GLSL

#include "post.glsl"

// fs_dof, the exact blur, defines DOF_EXACT: its 64 taps found once a frame
// (DiscTaps.h) and each read from one packed texel. The cheaper blurs' passes
// are made without them.

// 1: the 64 taps found in a loop as fewer are, each reading the colour and
// the circles of confusion apart (for tests: the same picture).
layout(constant_id = 0) const int DOF_LOOP = 0;

#ifdef DOF_EXACT
// fs_dof_pack's colour and circle of confusion a pixel.
layout(set = 2, binding = 0) uniform utexture2D dof_packed;
// Each tap's pixel from the centre (xy) and its distance (z, a float's bits)
// for this frame's radius, as the loop below finds them.
layout(set = 2, binding = 1) uniform DiscTaps { ivec4 disc_taps[64]; };
#endif

// The circle of confusion and the colour at q.
void dof_tap_at(ivec2 q, out vec2 coc, out vec4 colour) {
#ifdef DOF_EXACT
    if (DOF_LOOP == 0) {
        uvec4 t = texelFetch(dof_packed, clamp(q, ivec2(0), textureSize(dof_packed, 0) - 1), 0);
        colour = vec4(unpackHalf2x16(t.x), unpackHalf2x16(t.y));
        coc = uintBitsToFloat(t.zw);
        return;
    }
#endif
    coc = second_at(q).rg;
    colour = first_at(q);
}

// The circles of confusion at p: the exact blur reads them packed too, so
// that its target may lie over theirs once they are packed.
vec2 dof_centre_at(ivec2 p) {
#ifdef DOF_EXACT
    if (DOF_LOOP == 0) return uintBitsToFloat(texelFetch(dof_packed, p, 0).zw);
#endif
    return second_at(p).rg;
}

// Nothing near p blurred by a pixel or more, in a blur that reaches two
// pixels or more elsewhere: the disc would only soften the sharp picture a
// little, which a cheap frame leaves out.
bool sharp_around(ivec2 p) { return g.dof.x >= 1.5 && second_at(p).r < 0.5 && third_at(p / 8).r < 1.0; }

// The tap at q, `r` from p, weighed by how far the blur where it lands
// reaches, a farther tap no farther than the centre's.
void dof_tap(ivec2 q, float r, vec2 centre, inout vec4 acc, inout float total) {
    vec2 tap;
    vec4 colour;
    dof_tap_at(q, tap, colour);
    float reach = tap.x;
    if (tap.y > centre.g + 0.01) reach = min(reach, centre.r);
    float w = clamp(reach - r + 1.0, 0.0, 1.0);
    acc += colour * w;
    total += w;
}

vec4 disc_blur(ivec2 p) {
    vec2 centre = dof_centre_at(p);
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
#ifdef DOF_EXACT
    if (disc == 64.0 && DOF_LOOP == 0) {
        // Written out: each tap's offset and distance read at a fixed place.
#define DOF_TAP_64(i) \
    if (i < taps) dof_tap(p + disc_taps[i].xy, intBitsToFloat(disc_taps[i].z), centre, acc, total);
#define T DOF_TAP_64
        T(0) T(1) T(2) T(3) T(4) T(5) T(6) T(7) T(8) T(9) T(10) T(11) T(12) T(13) T(14) T(15) T(16) T(17) T(18) \
        T(19) T(20) T(21) T(22) T(23) T(24) T(25) T(26) T(27) T(28) T(29) T(30) T(31) T(32) T(33) T(34) T(35) \
        T(36) T(37) T(38) T(39) T(40) T(41) T(42) T(43) T(44) T(45) T(46) T(47) T(48) T(49) T(50) T(51) T(52) \
        T(53) T(54) T(55) T(56) T(57) T(58) T(59) T(60) T(61) T(62) T(63)
#undef T
#undef DOF_TAP_64
        return acc / total;
    }
#endif
    for (int i = 0; i < taps; ++i) {
        float a = GOLDEN_ANGLE * float(i);
        float r = R * sqrt((float(i) + 0.5) / disc);
        dof_tap(p + ivec2(round(vec2(cos(a), sin(a)) * r)), r, centre, acc, total);
    }
    return acc / total;
}

#endif
