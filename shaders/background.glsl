// The full-screen background: colours, gradients, pictures and video frames,
// the studio backdrop, the glow around the device, looping motion, grain,
// patterns and the light the screen spills around itself.
#ifndef BACKGROUND_GLSL
#define BACKGROUND_GLSL

#include "environment.glsl"
#include "video.glsl"

const vec3 WHITE = vec3(1.0);

// Every motion runs at whole multiples of the loop, so its end meets its start.
float bg_phase() { return g.bg_motion.y * g.bg_motion.z; }

// uv of a world point through view_proj; false when it lies behind the eye.
bool project_uv(vec3 world, out vec2 uv) {
    vec4 c = g.view_proj * vec4(world, 1.0);
    if (c.w <= 0.0001) return false;
    uv = vec2(c.x / c.w * 0.5 + 0.5, 0.5 - c.y / c.w * 0.5);
    return true;
}

// Where the glow behind the device sits, and how large it is.
void device_glow_centre(out vec2 centre, out float scale) {
    vec2 o, top;
    if (!project_uv((g.model * vec4(0.0, 0.0, 0.0, 1.0)).xyz, o) ||
        !project_uv((g.model * vec4(0.0, g.phone.y, 0.0, 1.0)).xyz, top)) {
        centre = vec2(0.5, 0.42);
        scale = 1.0;
        return;
    }
    float half_height = length((top - o) * vec2(out_aspect(), 1.0));
    centre = o - vec2(0.0, 0.16 * half_height);
    scale = clamp(half_height / 0.5, 0.6, 1.8);
}

// A soft halo following the device's projected outline.
float device_halo(vec2 uv) {
    vec2 o, xa, ya;
    if (!project_uv((g.model * vec4(0.0, 0.0, 0.0, 1.0)).xyz, o) ||
        !project_uv((g.model * vec4(g.phone.x, 0.0, 0.0, 1.0)).xyz, xa) ||
        !project_uv((g.model * vec4(0.0, g.phone.y, 0.0, 1.0)).xyz, ya)) {
        return 0.0;
    }
    vec2 sc = vec2(out_aspect(), 1.0);
    vec2 a = (xa - o) * sc;
    vec2 b = (ya - o) * sc;
    float det = a.x * b.y - a.y * b.x;
    if (abs(det) < 0.000001) return 0.0;
    vec2 rel = (uv - o) * sc;
    // rel = s a + t b: the pixel in the device's own projected axes.
    float s = (rel.x * b.y - rel.y * b.x) / det;
    float t = (a.x * rel.y - a.y * rel.x) / det;
    float la = length(a);
    float lb = length(b);
    float d = sd_round_rect(vec2(s * la, t * lb), vec2(la, lb), 0.18 * min(la, lb));
    float w = 0.13 * max(la, lb);
    return exp(-max(d, 0.0) / w) * (1.0 - smoothstep(0.0, 6.0 * w, d));
}

vec3 bg_aurora(vec2 uv, vec3 c, float w) {
    float aspect = out_aspect();
    vec3 top = g.bg_top.rgb;
    vec3 bottom = g.bg_bottom.rgb;
    vec3 cols[4] = vec3[4](mix(top, WHITE, 0.22), hue_turn(top, 0.5), bottom, hue_turn(mix(top, bottom, 0.5), -0.55));
    vec2 p = (uv - 0.5) * vec2(aspect, 1.0);
    vec3 sum = c * 0.35;
    float total = 0.35;
    for (int i = 0; i < 4; ++i) {
        float fi = float(i);
        float rx = 1.0 + float(i % 2);
        float ry = 1.0 + float((i + 1) % 2);
        vec2 at = vec2(sin(w * rx + 1.7 * fi) * 0.32 * aspect, cos(w * ry + 2.3 * fi) * 0.34);
        float r = 0.38 + 0.07 * fi;
        vec2 q = (p - at) / r;
        float wt = exp(-dot(q, q));
        sum += cols[i] * wt;
        total += wt;
    }
    return sum / total;
}

float bg_sweep(vec2 uv) {
    float aspect = out_aspect();
    float s = fract(bg_phase());
    float place = mix(-0.45, 1.45, smoothstep(0.0, 0.5, s));
    float along = (uv.x * aspect + 0.7 * uv.y) / (aspect + 0.7);
    float k = (along - place) / 0.11;
    return exp(-k * k);
}

// Drifting discs on low-discrepancy sequences (smooth edges, no sine hash).
vec3 bg_orbs(vec2 uv) {
    float aspect = out_aspect();
    float phase = bg_phase();
    vec3 tone = mix(g.bg_top.rgb, WHITE, 0.55);
    vec3 sum = vec3(0.0);
    for (int i = 0; i < 14; ++i) {
        float fi = float(i);
        float h1 = fract(0.6180340 * fi + 0.13);
        float h2 = fract(0.7548777 * fi + 0.41);
        float h3 = fract(0.5698403 * fi + 0.77);
        float near = 0.35 + 0.65 * h3;
        float rate = 1.0 + float(i % 2);
        float y = fract(h2 + phase * rate);
        float x = h1 + 0.025 * sin(TAU * phase * rate + fi);
        vec2 centre = vec2(x, 1.15 - 1.3 * y) + g.bg_view.xy * near * 1.6;
        float r = 0.018 + 0.05 * near;
        float d = length((uv - centre) * vec2(aspect, 1.0));
        float disc = 1.0 - smoothstep(0.82 * r, r, d);
        float rim = smoothstep(0.55 * r, 0.97 * r, d) * disc;
        sum += tone * (0.07 * disc + 0.05 * rim) * near;
    }
    return sum;
}

float silk_height(vec2 p, float w) {
    float along = dot(p, vec2(0.8, 0.6));
    float across = dot(p, vec2(-0.6, 0.8));
    float bend = 0.6 * sin(2.3 * along + w) + 0.4 * sin(1.1 * along - 2.0 * w + 1.3);
    return 0.55 * sin(6.5 * across + 3.0 * bend + w) + 0.2 * sin(10.5 * across - 2.0 * bend - 2.0 * w + 0.7) +
           0.12 * sin(3.1 * along + 2.3 * across + 3.0 * w);
}

vec3 bg_silk(vec2 uv, float w) {
    vec2 p = (uv - 0.5) * vec2(out_aspect(), 1.0);
    const float e = 0.004;
    float h = silk_height(p, w);
    float dx = (silk_height(p + vec2(e, 0.0), w) - silk_height(p - vec2(e, 0.0), w)) / (2.0 * e);
    float dy = (silk_height(p + vec2(0.0, e), w) - silk_height(p - vec2(0.0, e), w)) / (2.0 * e);
    vec3 n = normalize(vec3(-dx, -dy, 2.6));
    vec3 l = normalize(vec3(-0.35, -0.75, 0.55));
    float diffuse = max(dot(n, l), 0.0);
    float sheen = pow(max(dot(n, normalize(l + vec3(0.0, 0.0, 1.0))), 0.0), 24.0);
    vec3 tone = mix(g.bg_bottom.rgb, g.bg_top.rgb, clamp(0.55 + 0.3 * h - 0.4 * (uv.y - 0.5), 0.0, 1.0));
    return tone * (0.3 + 0.9 * diffuse) + mix(g.bg_top.rgb, WHITE, 0.45) * sheen * 0.45;
}

vec3 bg_flow(vec2 uv, float w) {
    vec2 p = (uv - 0.5) * vec2(out_aspect(), 1.0) * 1.1;
    vec2 o1 = 0.5 * vec2(cos(w), sin(w));
    vec2 o2 = 0.3 * vec2(cos(2.0 * w + 1.7), sin(2.0 * w + 1.7));
    vec2 q = vec2(fbm2(p + o1), fbm2(p + vec2(5.2, 1.3) - o1));
    vec2 r = vec2(fbm2(p + 1.8 * q + vec2(1.7, 9.2) + o2), fbm2(p + 1.8 * q + vec2(8.3, 2.8) - o2));
    float v = fbm2(p + 1.8 * r);
    vec3 top = g.bg_top.rgb;
    vec3 c = mix(g.bg_bottom.rgb, top, smoothstep(0.3, 0.7, v));
    c = mix(c, hue_turn(top, 0.5), smoothstep(0.35, 0.7, r.y) * 0.35);
    return mix(c, mix(top, WHITE, 0.25), smoothstep(0.6, 0.85, r.x) * 0.25);
}

float bg_rays(vec2 uv, float w) {
    float aspect = out_aspect();
    vec2 src = vec2(0.5 + 0.12 * sin(w), -0.3);
    vec2 off = (uv - src) * vec2(aspect, 1.0);
    float a = atan(off.x, off.y);
    float dist = length(off);
    float beams = 0.6 * pow(0.5 + 0.5 * sin(9.0 * a + w + 0.3), 6.0) +
                  0.45 * pow(0.5 + 0.5 * sin(14.0 * a - 2.0 * w + 1.9), 8.0) +
                  0.35 * pow(0.5 + 0.5 * sin(5.0 * a + 3.0 * w + 4.1), 4.0);
    return beams * exp(-1.2 * dist) * (1.0 - smoothstep(0.35, 1.1, abs(a))) + 0.25 * exp(-3.0 * dist);
}

vec3 bg_horizon(vec2 uv, float phase) {
    float aspect = out_aspect();
    float below = uv.y - 0.6;
    float line = 0.0;
    if (below > 0.0) {
        float depth = 0.3 / max(below, 0.001);
        vec2 gp = vec2((uv.x - 0.5) * aspect * depth, depth + phase);
        vec2 width = max(fwidth(gp), vec2(1e-6));
        vec2 f = abs(gp - round(gp)) / width;
        line = 1.0 - min(min(f.x, f.y) / 1.25, 1.0);
    }
    float near = smoothstep(0.015, 0.12, below);
    float glow = 0.3 * exp(-16.0 * abs(below)) + 0.08 * exp(-4.0 * abs(below));
    return mix(g.bg_top.rgb, WHITE, 0.5) * (0.24 * line * near + glow);
}

vec3 bg_mesh(vec2 uv, float angle) {
    float aspect = out_aspect();
    vec2 q = (uv - 0.5) * vec2(aspect, 1.0);
    float cs = cos(angle), sn = sin(angle);
    vec2 p = vec2(q.x * cs - q.y * sn, q.x * sn + q.y * cs);
    float s = max(aspect, 1.0);
    vec3 top = g.bg_top.rgb;
    vec3 bottom = g.bg_bottom.rgb;
    vec2 at[4] = vec2[4](vec2(-0.34 * s, -0.32), vec2(0.36 * s, 0.34), vec2(0.34 * s, -0.28), vec2(-0.32 * s, 0.32));
    vec3 cols[4] = vec3[4](mix(top, WHITE, 0.14), bottom, hue_turn(top, 0.55), hue_turn(mix(top, bottom, 0.45), -0.65));
    float radii[4] = float[4](0.68, 0.72, 0.58, 0.62);
    vec3 sum = mix(top, bottom, 0.5) * 0.18;
    float total = 0.18;
    for (int i = 0; i < 4; ++i) {
        vec2 d = (p - at[i]) / (radii[i] * sqrt(s));
        float wt = exp(-dot(d, d));
        sum += cols[i] * wt;
        total += wt;
    }
    return sum / total;
}

// A picture or video frame, optionally blurred (a Vogel disk) and dimmed.
vec3 sample_bg_media(vec2 uv, float r, float dim) {
    if (r <= 0.0001) return bg_at(clamp(uv, 0.001, 0.999)).rgb * (1.0 - dim);
    float aspect = out_aspect();
    vec3 sum = bg_at(clamp(uv, 0.001, 0.999)).rgb;
    float total = 1.0;
    for (int k = 0; k < 16; ++k) {
        float fk = float(k) + 0.5;
        float rad = sqrt(fk / 16.0) * r;
        float a = GOLDEN_ANGLE * float(k);
        vec2 o = vec2(cos(a) * rad / aspect, sin(a) * rad);
        float wt = exp(-2.0 * fk / 16.0);
        sum += bg_at(clamp(uv + o, 0.001, 0.999)).rgb * wt;
        total += wt;
    }
    return sum / total * (1.0 - dim);
}

float lum601(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }

float soft_light(float b, float s) {
    if (s <= 0.5) return b - (1.0 - 2.0 * s) * b * (1.0 - b);
    float d = b <= 0.25 ? ((16.0 * b - 12.0) * b + 4.0) * b : sqrt(b);
    return b + (2.0 * s - 1.0) * (d - b);
}

// Blends the media with a colour in sRGB space, as picture editors do.
vec3 apply_bg_blend(vec3 c, int kind, vec3 s, float opacity) {
    if (kind == 0 || opacity <= 0.0001) return c;
    vec3 b = clamp(to_srgb(c), 0.0, 1.0);
    vec3 o = b;
    if (kind == 1) {
        o = b * s;
    } else if (kind == 2) {
        o = 1.0 - (1.0 - b) * (1.0 - s);
    } else if (kind == 3) {
        for (int i = 0; i < 3; ++i) o[i] = b[i] < 0.5 ? 2.0 * b[i] * s[i] : 1.0 - 2.0 * (1.0 - b[i]) * (1.0 - s[i]);
    } else if (kind == 4) {
        for (int i = 0; i < 3; ++i) o[i] = soft_light(b[i], s[i]);
    } else if (kind == 5) {
        float lb = lum601(b);
        o = s + (lb - lum601(s));
        // Pull back into 0..1 about the luminance, keeping it.
        float lo = min(o.r, min(o.g, o.b));
        float hi = max(o.r, max(o.g, o.b));
        if (lo < 0.0) o = lb + (o - lb) * lb / max(lb - lo, 1e-6);
        if (hi > 1.0) o = lb + (o - lb) * (1.0 - lb) / max(hi - lb, 1e-6);
    }
    return to_linear(mix(b, o, opacity));
}

float pattern_mask(vec2 pixel, int kind) {
    float height = g.resolution.y;
    float spacing = max(g.pattern.y, 1e-4);
    vec2 p0 = (pixel - 0.5 * g.resolution.xy) / height;
    float cs = cos(g.pattern.w), sn = sin(g.pattern.w);
    vec2 p = vec2(p0.x * cs - p0.y * sn, p0.x * sn + p0.y * cs) / spacing;
    float aa = (1.0 / height) / spacing;
    vec2 f = fract(p) - 0.5;
    float w = g.pattern.z;
    if (kind == 1) return 1.0 - smoothstep(0.5 * w - aa, 0.5 * w + aa, length(f));
    if (kind == 2) {
        float e = 0.5 - max(abs(f.x), abs(f.y));
        return 1.0 - smoothstep(0.25 * w - aa, 0.25 * w + aa, e);
    }
    if (kind == 3) return 1.0 - smoothstep(0.25 * w - aa, 0.25 * w + aa, abs(f.y));
    if (kind == 4) {
        float parity = mod(floor(p.x) + floor(p.y), 2.0);
        return parity * smoothstep(0.0, aa, 0.5 - max(abs(f.x), abs(f.y)));
    }
    if (kind == 5) return 1.0 - smoothstep(0.25 * w - aa, 0.25 * w + aa, abs(fract(p.x + p.y) - 0.5));
    if (kind == 6) {
        float y = p.y + 0.18 * sin(PI * p.x);
        return 1.0 - smoothstep(0.25 * w - aa, 0.25 * w + aa, abs(fract(y) - 0.5));
    }
    return 0.0;
}

vec3 screen_average() {
    vec3 sum = vec3(0.0);
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) sum += small_at(vec2((float(i) + 0.5) / 3.0, (float(j) + 0.5) / 3.0)).rgb;
    return sum / 9.0;
}

// Light the screen spills onto the backdrop behind the device.
vec3 screen_glow(vec2 pixel) {
    vec3 origin, dir;
    pixel_ray(pixel, origin, dir);
    if (abs(dir.z) < 0.0001) return vec3(0.0);
    float t = (g.phone.w - origin.z) / dir.z;
    if (t <= 0.0) return vec3(0.0);
    vec3 hit = origin + dir * t;
    vec3 local = (g.inv_model * vec4(hit, 1.0)).xyz;
    float d = max(sd_round_rect(vec2(local.x, local.y - g.refl.w), g.phone.xy, g.phone.z), 0.0) / g.phone.y;
    vec3 normal = normalize((g.model * vec4(0.0, 0.0, 1.0, 0.0)).xyz);
    vec3 centre = (g.model * vec4(0.0, 0.0, 0.0, 1.0)).xyz;
    vec2 toward = hit.xy - centre.xy;
    float lt = length(toward);
    float facing = clamp(0.65 + 0.6 * (lt > 1e-6 ? dot(normal.xy, toward / lt) : 0.0), 0.15, 1.0);
    return screen_average() * g.bloom.w * 0.55 * exp(-3.5 * d) * facing;
}

#endif
