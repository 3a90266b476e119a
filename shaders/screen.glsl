// The device's screen: the recording through its crop, falling asleep, the
// on-screen layers (blurred regions, touches, pointer, highlights) and the
// cover glass over it.
#ifndef SCREEN_GLSL
#define SCREEN_GLSL

#include "device.glsl"
#include "video.glsl"

const vec3 SCREEN_OFF = vec3(0.004, 0.0045, 0.0055);

// Fixed when the engine knows from the frame's uniforms that no pixel of the
// screen is part asleep (0), shows the pointer (0) or a highlight (0); else
// 1, or -1 to decide per pixel. A software GPU runs a skipped branch anyway,
// so these spare it the sleep blur's taps and the layers not shown. (Ids 0-2
// are the body's, from device.glsl.)
layout(constant_id = 3) const int SCREEN_SLEEPY = -1;
layout(constant_id = 4) const int SCREEN_POINTER = -1;
layout(constant_id = 5) const int SCREEN_HIGHLIGHT = -1;
// The recording read on a 2 x 2 grid a pixel instead of 3 x 3 (1), for frames
// that must be cheap; -1 reads it from the uniforms. (Id 6 is the body's.)
layout(constant_id = 7) const int SCREEN_COARSE = -1;

float display_aspect() { return g.bg_params.z; }

vec3 recording_at(vec2 d) { return video_lod0(video_uv(d)).rgb; }

vec3 censor_layer(vec3 c, vec2 d) {
    int n = min(int(round(g.censor_params.x)), 32);
    float R = g.censor_params.y;
    float aspect = display_aspect();
    for (int i = 0; i < n; ++i) {
        vec4 rect = g.censor[i];
        if (d.x < rect.x || d.y < rect.y || d.x > rect.x + rect.z || d.y > rect.y + rect.w) continue;
        vec3 sum = vec3(0.0);
        for (int k = 0; k < 24; ++k) {
            float a = 0.2617994 * float(k);
            float rad = R * (0.35 + 0.65 * float(k % 3) / 2.0);
            sum += recording_at(d + vec2(cos(a) * rad / aspect, sin(a) * rad));
        }
        vec3 frosted = sum / 24.0;
        c = mix(frosted, vec3(luma(frosted)), 0.25);
    }
    return c;
}

vec3 touch_layer(vec3 c, vec2 d, float aa) {
    int n = min(int(round(g.touch_params.z)), 8);
    float aspect = display_aspect();
    vec3 ripple = g.ripple_color.rgb;
    for (int i = 0; i < n; ++i) {
        vec4 a = g.touches[2 * i];
        vec4 b = g.touches[2 * i + 1];
        vec2 p = (d - a.xy) * vec2(aspect, 1.0);
        float dist = length(p);
        if (b.w > 0.5) {
            // Paint the recorded indicator over with what surrounds it.
            float R = g.touch_params.y;
            float cover = 1.0 - smoothstep(1.05 * R, 1.25 * R, dist);
            if (cover > 0.0) {
                vec3 sum = vec3(0.0);
                float total = 0.0;
                for (int k = 0; k < 12; ++k) {
                    float ang = radians(30.0 * float(k));
                    vec2 o = vec2(cos(ang), sin(ang)) * 1.4 * R;
                    vec2 e = p - o;
                    float w = 1.0 / (dot(e, e) + 0.00001);
                    sum += recording_at(a.xy + o / vec2(aspect, 1.0)) * w;
                    total += w;
                }
                c = mix(c, sum / total, cover);
            }
        }
        float fill = (1.0 - smoothstep(a.z - aa, a.z + aa, dist)) * a.w;
        c = mix(c, ripple, fill);
        float ring = 1.0 - smoothstep(b.z / 2.0 - aa, b.z / 2.0 + aa, abs(dist - b.x));
        c = mix(c, ripple, ring * b.y);
    }
    return c;
}

// Signed distance to the pointer arrow (tip at the origin, y down, 1 tall).
float sd_arrow(vec2 p) {
    const vec2 v[7] = vec2[7](vec2(0.0, 0.0), vec2(0.0, 0.8), vec2(0.19, 0.62), vec2(0.32, 0.93), vec2(0.45, 0.87),
                              vec2(0.32, 0.57), vec2(0.57, 0.57));
    float d = dot(p - v[0], p - v[0]);
    float s = 1.0;
    for (int i = 0, j = 6; i < 7; j = i, ++i) {
        vec2 e = v[j] - v[i];
        vec2 w = p - v[i];
        vec2 b = w - e * clamp(dot(w, e) / dot(e, e), 0.0, 1.0);
        d = min(d, dot(b, b));
        bvec3 cond = bvec3(p.y >= v[i].y, p.y < v[j].y, e.x * w.y > e.y * w.x);
        if (all(cond) || all(not(cond))) s = -s;
    }
    return s * sqrt(d);
}

vec3 pointer_layer(vec3 c, vec2 d, float aa) {
    float alpha = g.pointer.w;
    float height = g.pointer.z;
    if (alpha <= 0.001 || height <= 0.0) return c;
    vec2 p = (d - g.pointer.xy) * vec2(display_aspect(), 1.0) / height;
    float px = aa / height;
    float dist = sd_arrow(p);
    float shade = sd_arrow(p - vec2(0.03, 0.06));
    c = mix(c, 0.55 * c, (1.0 - smoothstep(-0.02, 0.12, shade)) * 0.5 * alpha);
    c = mix(c, vec3(1.0), (1.0 - smoothstep(0.06 - px, 0.06 + px, dist)) * alpha);
    return mix(c, vec3(0.0), (1.0 - smoothstep(-px, px, dist)) * alpha);
}

float highlight_distance(int i, vec2 d) {
    float aspect = display_aspect();
    vec4 rect = g.highlight[i];
    vec4 fx = g.highlight_fx[i];
    vec2 half_size = rect.zw / 2.0 * vec2(aspect, 1.0) + fx.z;
    float corner = min(fx.w + fx.z, min(half_size.x, half_size.y));
    return sd_round_rect((d - rect.xy - rect.zw / 2.0) * vec2(aspect, 1.0), half_size, corner);
}

vec3 highlight_layer(vec3 c, vec2 d, float aa) {
    float shade = 0.0;
    for (int i = 0; i < 2; ++i) {
        vec4 fx = g.highlight_fx[i];
        if (fx.x <= 0.001) continue;
        shade = max(shade, fx.y * fx.x * smoothstep(-aa, 0.02, highlight_distance(i, d)));
    }
    c *= 1.0 - shade;
    for (int i = 0; i < 2; ++i) {
        vec4 fx = g.highlight_fx[i];
        float width = g.highlight_color[i].w;
        if (fx.x <= 0.001 || width <= 0.0) continue;
        float dist = highlight_distance(i, d);
        float w = max(width, aa);
        float line = 1.0 - smoothstep(w / 2.0 - aa, w / 2.0 + aa, abs(dist - w / 2.0));
        float glow = exp(-max(dist - w, 0.0) / max(1.5 * w, aa)) * (dist >= 0.0 ? 1.0 : 0.0) * 0.25;
        c = mix(c, g.highlight_color[i].rgb, clamp(line + glow * (1.0 - line), 0.0, 1.0) * fx.x);
    }
    return c;
}

// The recording seen through a screen falling asleep or waking: a widening
// blur, from the small average once it is wide enough.
vec3 sleepy(vec2 d, float sleep) {
    float reach = 0.042 * smoothstep(0.0, 0.55, sleep);
    float small = smoothstep(0.006, 0.016, reach);
    float aspect = display_aspect();
    vec3 sum = vec3(0.0);
    float total = 0.0;
    for (int i = 0; i < 16; ++i) {
        float rr = sqrt((float(i) + 0.5) / 16.0);
        float ra = GOLDEN_ANGLE * float(i);
        float w = exp(-2.0 * rr * rr);
        vec2 centre = vec2(cos(ra), sin(ra)) * rr * reach;
        for (int j = 0; j < 8; ++j) {
            float a = 0.7853982 * float(j) + 1.7 * ra;
            vec2 o = centre + vec2(cos(a), sin(a)) * reach * ((j & 1) == 1 ? 0.14 : 0.27);
            vec2 at = d + vec2(o.x / aspect, o.y);
            vec3 full = small < 1.0 ? recording_at(at) : vec3(0.0);
            vec3 soft = small > 0.0 ? small_at(clamp(at, 0.0, 1.0)).rgb : vec3(0.0);
            sum += mix(full, soft, small) * w;
            total += w;
        }
    }
    return sum / total;
}

vec3 screen_color(vec3 world, vec3 normal) {
    vec2 uv = v_uv;
    vec2 d = (uv - 0.5) * g.screen_uv.xy + 0.5 + g.screen_uv.zw;
    vec2 ddx = dFdx(d), ddy = dFdy(d);
    float aa = length(fwidth(d * vec2(display_aspect(), 1.0)));
    vec3 c = vec3(0.0);
    if (SCREEN_COARSE >= 0 ? SCREEN_COARSE == 1 : g.censor_params.z > 0.5) {
        for (int j = 0; j < 2; ++j) {
            for (int i = 0; i < 2; ++i) {
                vec2 o = vec2(float(i), float(j)) / 2.0 - 0.25;
                c += recording_at(d + ddx * o.x + ddy * o.y);
            }
        }
        c /= 4.0;
    } else {
        for (int j = 0; j < 3; ++j) {
            for (int i = 0; i < 3; ++i) {
                vec2 o = vec2(float(i), float(j)) / 3.0 - 1.0 / 3.0;
                c += recording_at(d + ddx * o.x + ddy * o.y);
            }
        }
        c /= 9.0;
    }

    bool across = g.bg_params.w > 2.0;
    float second = smoothstep(-0.02, 0.02, across ? 0.5 - uv.y : uv.x - 0.5);
    float sleep = clamp(g.style.y + (across ? g.bg_params.w - 4.0 : g.bg_params.w) * second, 0.0, 1.0);
    if (SCREEN_SLEEPY != 0 && sleep > 0.004 && sleep < 0.996) c = sleepy(d, sleep);

    c = censor_layer(c, d);
    c = touch_layer(c, d, aa);
    if (SCREEN_POINTER != 0) c = pointer_layer(c, d, aa);
    if (SCREEN_HIGHLIGHT != 0) c = highlight_layer(c, d, aa);

    if (g.refl.z > 0.5) return mix(c, SCREEN_OFF, sleep);

    vec3 n = normalize(normal);
    vec3 v = normalize(g.cam_pos.xyz - world);
    float ndv = clamp(dot(n, v), 0.0, 1.0);
    vec3 near = near_room(world, reflect(-v, n));
    float matte = clamp(g.style.z, 0.0, 1.0);
    float crease = abs(g.style.w);
    bool horizontal = g.style.w < 0.0;
    float lit = luma(c);
    float glass = mix(mix(0.07, 0.3, smoothstep(0.02, 0.35, lit)), 0.6, sleep);
    float most = mix(0.08, 0.12, sleep);
    c = mix(c, SCREEN_OFF, sleep);
    float bend = 0.0;
    if (crease > 0.001) {
        float x = horizontal ? uv.y - 0.5 : uv.x - 0.5;
        c *= 1.0 - exp(-x * x / 0.0022) * crease * 0.11;
        bend = smoothstep(0.045, 0.02, abs(x)) * min(5.0 * crease, 1.0);
    }
    float roughness = mix(mix(0.035, 0.24, matte), 0.8, bend);
    float f0 = mix(0.018, 0.013, matte);
    float gain = mix(0.42, 0.30, matte);
    c += min(env_lod_at(near, env_lod(roughness)) * fresnel(ndv, f0) * gain, vec3(most)) * glass;
    c += smoothstep(0.32, 0.0, abs(0.62 * uv.x - uv.y + 0.24)) * mix(0.018, 0.009, matte) * glass;
    return c;
}

#endif
