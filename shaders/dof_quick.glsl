// The playing frames' quick lens blur, in two passes and no targets of
// circles of confusion: each tap works out the blur where it lands from the
// scene depth there. fs_dof_quick draws the disc for every other pixel
// across and down (its pixel i for the frame's pixel 2i), with that pixel's
// distance and whether nothing near it is blurred; the frame's pass brings it
// back, filling the pixels between as fs_dof_up does.
#ifndef DOF_QUICK_GLSL
#define DOF_QUICK_GLSL

#include "post.glsl"

layout(set = 2, binding = 1) uniform texture2D scene_depth;

// The blur radius (pixels) and distance of the surface at q.
vec2 quick_coc(ivec2 q) {
    q = clamp(q, ivec2(0), textureSize(scene_depth, 0) - 1);
    return coc_at(vec2(q) + 0.5, texelFetch(scene_depth, q, 0).r).rg;
}

// The exact blur's disc at p on g.dof.w taps, each weighed by the same rule
// (how far the blur where it lands reaches, a farther tap no farther than
// the centre's). A tap at r weighs nothing once no blur it can land on
// reaches r - 1: past `most` (the largest near p) the rest add nothing.
// `reached` takes the largest blur the taps landed on.
vec4 quick_disc(ivec2 p, vec2 centre, float most, inout float reached) {
    float R = g.dof.x;
    float disc = g.dof.w >= 2.0 ? min(g.dof.w, 64.0) : 64.0;
    float total = disc / 64.0;
    vec4 acc = first_at(p) * total;
    int taps = int(min(disc * ((most + 1.0) / R) * ((most + 1.0) / R), disc - 2.0)) + 2;
    for (int i = 0; i < taps; ++i) {
        float a = GOLDEN_ANGLE * float(i);
        float r = R * sqrt((float(i) + 0.5) / disc);
        ivec2 q = p + ivec2(round(vec2(cos(a), sin(a)) * r));
        vec2 tap = quick_coc(q);
        reached = max(reached, tap.x);
        float reach = tap.x;
        if (tap.y > centre.y + 0.01) reach = min(reach, centre.x);
        float w = clamp(reach - r + 1.0, 0.0, 1.0);
        if (w > 0.0) acc += first_at(q) * w;
        total += w;
    }
    return acc / total;
}

// The largest blur of eight points on a ring six pixels past the disc: a
// blurred surface that near keeps p's disc drawn (it softens even what is in
// focus a little), farther off p is shown sharp, as the exact frame's blur
// block by block leaves it.
float quick_blur_near(ivec2 p, float centre) {
    float most = centre;
    float ring = g.dof.x + 6.0;
    for (int k = 0; k < 8; ++k) {
        float a = float(k) * 0.785398163;
        most = max(most, quick_coc(p + ivec2(round(vec2(cos(a), sin(a)) * ring))).x);
    }
    return most;
}

#ifdef DOF_QUICK_UP
// fs_dof_quick's pixels: the colour's four half floats, then the distance
// and the largest blur its taps and ring landed on, then 1 where it is sharp.
layout(set = 2, binding = 0) uniform utexture2D quick_half;

// The quick blur at the frame's pixel p: the half-size pass's own pixel
// where it drew p; between them the mean of the two or four around where
// all lie at about p's distance and p is blurred by a pixel or more, the
// sharp picture where all of them are sharp and p is, and p's own disc
// otherwise (a device's edges, what is in focus beside a blur).
vec4 quick_blurred_at(ivec2 p) {
    if (g.dof.x < 0.5) return first_at(p);
    ivec2 h = p / 2;
    ivec2 odd = p - h * 2;
    ivec2 last = textureSize(quick_half, 0) - 1;
    if (odd == ivec2(0)) {
        uvec4 t = texelFetch(quick_half, min(h, last), 0);
        return vec4(unpackHalf2x16(t.x), unpackHalf2x16(t.y));
    }
    vec2 own = quick_coc(p);
    bool sharp = g.dof.x >= 1.5 && own.x < 0.5;
    bool between = own.x >= 1.0;
    float most = own.x;
    vec4 acc = vec4(0.0);
    float n = 0.0;
    for (int y = 0; y <= odd.y; ++y) {
        for (int x = 0; x <= odd.x; ++x) {
            uvec4 t = texelFetch(quick_half, min(h + ivec2(x, y), last), 0);
            vec2 at = unpackHalf2x16(t.z);
            sharp = sharp && t.w != 0u;
            between = between && abs(at.x - own.y) <= 0.05 * own.y;
            most = max(most, at.y);
            acc += vec4(unpackHalf2x16(t.x), unpackHalf2x16(t.y));
            n += 1.0;
        }
    }
    if (sharp) return first_at(p);
    if (between) return acc / n;
    float reached = 0.0;
    return quick_disc(p, own, most, reached);
}
#endif

#endif
