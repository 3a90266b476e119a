// Colour rules and small helpers every scene and post shader shares. All
// lighting is linear; only the final pass encodes.
#ifndef COMMON_GLSL
#define COMMON_GLSL

#include "globals.glsl"

float to_srgb(float c) {
    c = max(c, 0.0);
    return c <= 0.0031308 ? 12.92 * c : 1.055 * pow(c, 1.0 / 2.4) - 0.055;
}
vec3 to_srgb(vec3 c) { return vec3(to_srgb(c.r), to_srgb(c.g), to_srgb(c.b)); }

float to_linear(float c) { return c <= 0.04045 ? c / 12.92 : pow((c + 0.055) / 1.055, 2.4); }
vec3 to_linear(vec3 c) { return vec3(to_linear(c.r), to_linear(c.g), to_linear(c.b)); }

float luma(vec3 c) { return dot(c, vec3(0.2126, 0.7152, 0.0722)); }

// Width over height of the output.
float out_aspect() { return g.resolution.x * g.resolution.w; }

// Display coordinates (the recording upright) to the stored frame's uv,
// undoing the recording's clockwise quarter turns.
vec2 video_uv(vec2 d) {
    int n = int(round(g.shadow.y)) & 3;
    if (n == 1) return vec2(d.y, 1.0 - d.x);
    if (n == 2) return vec2(1.0 - d.x, 1.0 - d.y);
    if (n == 3) return vec2(1.0 - d.y, d.x);
    return d;
}

// Centre-fits a source of aspect `src` so that it covers a destination of
// aspect `dst`.
vec2 cover(vec2 uv, float dst, float src) {
    if (dst > src) return vec2(uv.x, (uv.y - 0.5) * src / dst + 0.5);
    return vec2((uv.x - 0.5) * dst / src + 0.5, uv.y);
}

float hash(vec2 p) {
    vec2 q = fract(p * vec2(443.897, 441.423));
    vec2 r = q + dot(q, q.yx + 19.19);
    return fract((r.x + r.y) * r.x);
}

// Value noise on the unit lattice, smoothstep weights, 0..1.
float noise2(vec2 p) {
    vec2 i = floor(p);
    vec2 f = fract(p);
    vec2 u = f * f * (3.0 - 2.0 * f);
    float a = hash(i);
    float b = hash(i + vec2(1.0, 0.0));
    float c = hash(i + vec2(0.0, 1.0));
    float d = hash(i + vec2(1.0, 1.0));
    return mix(mix(a, b, u.x), mix(c, d, u.x), u.y);
}

float fbm2(vec2 p) {
    float sum = 0.0;
    float amp = 0.5;
    for (int i = 0; i < 4; ++i) {
        sum += noise2(p) * amp;
        p = 2.03 * vec2(0.80 * p.x + 0.60 * p.y, -0.60 * p.x + 0.80 * p.y) + vec2(17.3, 31.7);
        amp *= 0.5;
    }
    return sum;
}

// 3D value noise: the z layers are 2D lattices offset by (37, 17) each.
float grain_noise(vec3 p) {
    vec3 i = floor(p);
    vec3 f = fract(p);
    vec3 u = f * f * (3.0 - 2.0 * f);
    float layer[2];
    for (int k = 0; k < 2; ++k) {
        vec2 o = (i.z + float(k)) * vec2(37.0, 17.0);
        float a = hash(i.xy + o);
        float b = hash(i.xy + vec2(1.0, 0.0) + o);
        float c = hash(i.xy + vec2(0.0, 1.0) + o);
        float d = hash(i.xy + vec2(1.0, 1.0) + o);
        layer[k] = mix(mix(a, b, u.x), mix(c, d, u.x), u.y);
    }
    return mix(layer[0], layer[1], u.z);
}

// Breaks up banding: a step of under one 8-bit level in encoded space.
vec3 dither(vec3 c, vec2 pixel) {
    float n = (hash(pixel + vec2(37.0 * g.shadow.z, 0.0)) - 0.5) / 255.0;
    return to_linear(to_srgb(c) + n);
}

// Signed distance to a rounded rectangle (negative inside).
float sd_round_rect(vec2 p, vec2 half_size, float r) {
    vec2 q = abs(p) - half_size + r;
    return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
}

// World ray through a pixel centre: origin on the near plane, unit direction.
void pixel_ray(vec2 pixel, out vec3 origin, out vec3 dir) {
    vec2 ndc = vec2(pixel.x * g.resolution.z * 2.0 - 1.0, 1.0 - pixel.y * g.resolution.w * 2.0);
    vec4 n = g.inv_view_proj * vec4(ndc, 0.0, 1.0);
    vec4 f = g.inv_view_proj * vec4(ndc, 1.0, 1.0);
    origin = n.xyz / n.w;
    dir = normalize(f.xyz / f.w - origin);
}

float shoulder(float c) { return c < 0.75 ? c : 0.75 + 0.25 * (1.0 - exp(-(c - 0.75) / 0.25)); }
vec3 shoulder(vec3 c) { return vec3(shoulder(c.r), shoulder(c.g), shoulder(c.b)); }

// Turns a colour about the grey axis (Rodrigues), clamped at 0.
vec3 hue_turn(vec3 c, float a) {
    const vec3 k = vec3(0.57735027);
    float cs = cos(a);
    float sn = sin(a);
    return max(c * cs + cross(k, c) * sn + k * dot(k, c) * (1.0 - cs), 0.0);
}

float fresnel(float cos_t, float f0) { return f0 + (1.0 - f0) * pow(1.0 - cos_t, 5.0); }

#endif
