#version 450
// Ambient occlusion in the device's creases and its shadow on itself from the
// key light, from the devices' depth alone (1 = fully lit).
#include "occlusion.glsl"

layout(location = 0) out vec4 o_light;

vec2 to_pixel(vec3 world, out float w) {
    vec4 c = g.view_proj * vec4(world, 1.0);
    w = c.w;
    vec2 ndc = c.xy / c.w;
    return vec2((ndc.x * 0.5 + 0.5) * g.resolution.x, (0.5 - ndc.y * 0.5) * g.resolution.y);
}

// The step towards a neighbour, or back from the opposite one when that is
// missing or nearer.
vec3 slope(vec3 p, bool has_a, vec3 a, bool has_b, vec3 b) {
    if (!has_a || (has_b && distance(b, p) < distance(a, p))) return p - b;
    return a - p;
}

const float COS_1_3 = cos(1.3);
const float SIN_1_3 = sin(1.3);
// The taps' spiral before it is turned: tap i at the golden angle times i,
// its distance growing with the square root of i (1 = the ring's reach).
#define OCCL_TAP(i) \
    (sqrt((float(i) + 0.5) / float(OCCL_TAPS)) * vec2(cos(GOLDEN_ANGLE * float(i)), sin(GOLDEN_ANGLE * float(i))))
const vec2 OCCL_SPIRAL[OCCL_TAPS] = vec2[OCCL_TAPS](OCCL_TAP(0), OCCL_TAP(1), OCCL_TAP(2), OCCL_TAP(3), OCCL_TAP(4),
                                                    OCCL_TAP(5), OCCL_TAP(6), OCCL_TAP(7), OCCL_TAP(8), OCCL_TAP(9));
#undef OCCL_TAP

void main() {
    ivec2 px = ivec2(gl_FragCoord.xy);
    vec3 p;
    if (!occl_point(px, p)) {
        o_light = vec4(1.0);
        return;
    }
    vec3 right, left, down, up;
    bool hr = occl_point(px + ivec2(1, 0), right);
    bool hl = occl_point(px - ivec2(1, 0), left);
    bool hd = occl_point(px + ivec2(0, 1), down);
    bool hu = occl_point(px - ivec2(0, 1), up);
    vec3 dx = slope(p, hr, right, hl, left);
    vec3 dy = slope(p, hd, down, hu, up);
    vec3 n = cross(dy, dx);
    if (dot(n, n) < 1e-14) {
        o_light = vec4(1.0);
        return;
    }
    n = normalize(n);
    vec3 to_eye = g.cam_pos.xyz - p;
    if (dot(n, to_eye) < 0.0) n = -n;

    vec3 view = normalize(p - g.cam_pos.xyz);
    vec3 side = cross(view, vec3(0.0, 1.0, 0.0));
    side = dot(side, side) > 1e-12 ? normalize(side) : vec3(1.0, 0.0, 0.0);
    float w0, w1;
    float per_unit = distance(to_pixel(p, w0), to_pixel(p + side, w1));

    vec2 pixel = gl_FragCoord.xy;
    float noise = fract(52.9829189 * fract(dot(pixel, vec2(0.06711056, 0.00583715))));
    float blocked = 0.0;
    const float radii[2] = float[2](0.035, 0.22);
    // Each ring is the fixed spiral turned by the pixel's noise (the second
    // 1.3 radians further): one sine and cosine a pixel instead of one a tap.
    float turn = noise * GOLDEN_ANGLE;
    vec2 spin = vec2(cos(turn), sin(turn));
    for (int s = 0; s < 2; ++s) {
        float radius = radii[s];
        float reach = radius * per_unit;
        if (s == 1) spin = vec2(spin.x * COS_1_3 - spin.y * SIN_1_3, spin.x * SIN_1_3 + spin.y * COS_1_3);
        if (reach < 1.5) continue;
        float sum = 0.0;
        for (int i = 0; i < OCCL_TAPS; ++i) {
            vec2 k = OCCL_SPIRAL[i];
            vec2 dir = vec2(k.x * spin.x - k.y * spin.y, k.x * spin.y + k.y * spin.x);
            ivec2 tap = px + ivec2(round(dir * reach));
            vec3 q;
            if (!occl_point(tap, q)) continue;
            vec3 v = (q - p) / radius;
            float vv = dot(v, v);
            sum += max(dot(v, n) - 0.05, 0.0) / (vv + 0.06) * (1.0 - smoothstep(0.5, 1.0, vv));
        }
        blocked += sum / float(OCCL_TAPS) * (s == 0 ? 0.95 : 1.15);
    }
    float clear = clamp(1.0 - blocked, 0.0, 1.0);

    float shade = 0.0;
    vec3 l = g.light_dir.xyz;
    if (dot(n, l) > 0.03) {
        vec3 start = p + 0.006 * n;
        for (int i = 0; i < SHADOW_STEPS; ++i) {
            float k = (float(i) + noise) / float(SHADOW_STEPS);
            vec3 at = start + l * (0.004 + 0.32 * k * k);
            float w;
            vec2 sp = to_pixel(at, w);
            if (w <= 0.0) continue;
            vec3 q;
            if (!occl_point(ivec2(floor(sp)), q)) continue;
            float gap = w - view_distance(q);
            if (gap > 0.004 && gap < 0.1) shade = max(shade, 1.0 - k);
        }
    }
    o_light = vec4(clear * (1.0 - 0.55 * shade), 0.0, 0.0, 1.0);
}
