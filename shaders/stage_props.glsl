// The desk stage's props: mat, trim, keyboard and trackpad, cup, cable,
// books, lamp, plant, the print on the wall and the shelf. Light kinds and
// dark kinds (walnut, obsidian, midnight) dress them differently.
#ifndef STAGE_PROPS_GLSL
#define STAGE_PROPS_GLSL

#include "kinds.glsl"
#include "stage_desk.glsl"

bool is_material(float m, float code) { return abs(m - code) < 0.5; }

// The print: an arch, a block and a disc on paper.
vec3 art_print(int kind, vec2 uv, float wall_aa) {
    vec3 paper = vec3(0.76, 0.73, 0.67), arch = vec3(0.42, 0.22, 0.14), disc = vec3(0.11, 0.115, 0.125),
         block = vec3(0.64, 0.56, 0.44);
    if (kind == STAGE_WALNUT) {
        paper = vec3(0.64, 0.58, 0.50);
        arch = vec3(0.24, 0.12, 0.07);
        disc = vec3(0.06, 0.055, 0.05);
        block = vec3(0.48, 0.35, 0.22);
    } else if (kind == STAGE_OBSIDIAN || kind == STAGE_MIDNIGHT) {
        paper = vec3(0.09, 0.095, 0.11);
        arch = vec3(0.22, 0.20, 0.18);
        disc = vec3(0.62, 0.48, 0.30);
        block = vec3(0.15, 0.17, 0.22);
    } else if (kind == STAGE_LOFT) {
        paper = vec3(0.80, 0.74, 0.65);
        arch = vec3(0.54, 0.24, 0.13);
        disc = vec3(0.18, 0.13, 0.10);
        block = vec3(0.72, 0.54, 0.34);
    }
    const float EDGE = 0.008;
    vec3 c = paper + (noise2(90.0 * uv) - 0.5) * 0.03 * wall_aa;
    float block_d = max(max(0.14 - uv.x, uv.x - 0.86), max(0.12 - uv.y, uv.y - 0.24));
    c = mix(c, block, 0.75 * (1.0 - smoothstep(-EDGE, EDGE, block_d)));
    float stem = max(abs(uv.x - 0.48) - 0.24, max(0.14 - uv.y, uv.y - 0.52));
    float top = max(length((uv - vec2(0.48, 0.52)) * vec2(1.0, 0.78)) - 0.24, 0.52 - uv.y);
    c = mix(c, arch, 1.0 - smoothstep(-EDGE, EDGE, min(stem, top)));
    float disc_r = length((uv - vec2(0.66, 0.73)) * vec2(1.0, 1.28));
    c = mix(c, disc, 1.0 - smoothstep(0.105, 0.115, disc_r));
    return c;
}

StageSurface stage_prop(float m, int kind, bool dark, vec3 p, vec3 n, vec2 uv, float fine_aa, float wall_aa) {
    StageSurface s = stage_surface();
    if (is_material(m, 2.0)) {
        float k = (0.6 * noise2(78.0 * p.xz) + 0.4 * noise2(195.0 * p.xz + vec2(4.2, 9.1)) - 0.5) * fine_aa;
        s.albedo = (kind == STAGE_OBSIDIAN || kind == STAGE_MIDNIGHT) ? vec3(0.012, 0.0125, 0.014) * (1.0 + 0.24 * k)
                                            : vec3(0.030, 0.031, 0.034) * (1.0 + 0.30 * k);
        if (n.y > 0.5) {
            float band = 1.0 - smoothstep(0.002, 0.006,
                                          abs(max(2.65 * abs(uv.x) - 2.65, 1.15 * abs(uv.y) - 1.15) + 0.035));
            float dash = smoothstep(0.35, 0.65, 0.5 * sin(140.0 * (p.x + p.z)) + 0.5);
            s.albedo = mix(s.albedo, 1.45 * s.albedo + 0.009, 0.58 * band * dash * fine_aa);
        }
        s.rough = dark ? 0.88 : 0.60 + 0.08 * k;
        s.f0 = dark ? 0.025 : 0.045;
    } else if (is_material(m, 3.0)) {
        s.albedo = (kind == STAGE_CONCRETE || kind == STAGE_OAK || kind == STAGE_LOFT) ? vec3(0.032, 0.030, 0.028) : vec3(0.014, 0.015, 0.017);
        s.rough = 0.86;
        s.f0 = 0.022;
    } else if (is_material(m, 4.0)) {
        s.albedo = (dark ? vec3(0.115, 0.118, 0.125) : vec3(0.62, 0.625, 0.635)) *
                   (1.0 + 0.05 * (noise2(180.0 * p.xz + 90.0 * p.y) - 0.5) * fine_aa);
        s.rough = dark ? 0.28 : 0.34;
        s.metal = dark ? 0.68 : 0.62;
        s.f0 = 0.05;
    } else if (is_material(m, 5.0)) {
        vec3 base = dark ? vec3(0.032, 0.033, 0.038) : vec3(0.78, 0.785, 0.795);
        if (uv.x < 0.0) {
            base *= 0.56;
        } else if (uv.x <= 1.2) {
            float edge = min(min(uv.x, 1.0 - uv.x), min(uv.y, 1.0 - uv.y));
            base *= mix(0.88, 1.0, smoothstep(0.0, 0.14, edge));
            float glyph = (1.0 - smoothstep(0.06, 0.13, max(1.1 * abs(uv.x - 0.42), 1.4 * abs(uv.y - 0.56)))) * fine_aa;
            base = mix(base, dark ? vec3(0.36, 0.38, 0.42) : vec3(0.24, 0.25, 0.27), 0.52 * glyph);
        }
        s.albedo = base;
        s.rough = 0.46;
        s.f0 = 0.035;
    } else if (is_material(m, 6.0)) {
        s.albedo = dark ? vec3(0.052, 0.054, 0.060) : vec3(0.76, 0.765, 0.78);
        s.rough = 0.24;
        s.f0 = 0.05;
    } else if (is_material(m, 7.0)) {
        float spots = smoothstep(0.84, 0.96, noise2(65.0 * p.xy + 41.0 * p.z)) * fine_aa;
        s.albedo = dark ? vec3(0.045, 0.044, 0.046) * (1.0 - 0.25 * spots)
                        : vec3(0.68, 0.65, 0.60) * (1.0 - 0.18 * spots);
        s.rough = dark ? 0.46 : 0.42;
        s.f0 = 0.045;
    } else if (is_material(m, 8.0)) {
        s.albedo = mix(vec3(0.014, 0.007, 0.004), vec3(0.082, 0.040, 0.016),
                       0.5 * smoothstep(0.42, 0.94, fbm2(18.0 * p.xz)));
        s.rough = 0.07;
        s.f0 = 0.048;
    } else if (is_material(m, 9.0)) {
        if (kind == STAGE_OBSIDIAN || kind == STAGE_MIDNIGHT) {
            s.albedo = mix(vec3(0.018, 0.019, 0.022), vec3(0.034, 0.036, 0.042), fbm2(26.0 * p.xz));
        } else {
            s.albedo = mix(vec3(0.22, 0.14, 0.075), vec3(0.36, 0.24, 0.135),
                           0.7 * fbm2(26.0 * p.xz) + 0.3 * noise2(72.0 * p.xz));
        }
        s.rough = dark ? 0.86 : 0.56;
        s.f0 = 0.03;
    } else if (is_material(m, 10.0)) {
        s.albedo = (dark ? vec3(0.028, 0.029, 0.032) : vec3(0.24, 0.245, 0.255)) *
                   (1.0 + 0.14 * sin(260.0 * (p.y + p.z) + 160.0 * p.x) * fine_aa);
        s.rough = 0.78;
        s.f0 = 0.03;
    } else if (is_material(m, 11.0)) {
        vec3 c = vec3(0.024, 0.025, 0.030);
        s.rough = 0.60;
        if (kind == STAGE_CONCRETE) {
            c = vec3(0.16, 0.175, 0.195);
            s.rough = 0.82;
        } else if (kind == STAGE_WALNUT || kind == STAGE_LOFT) {
            c = vec3(0.13, 0.062, 0.030);
            s.rough = 0.62;
        } else if (kind == STAGE_OAK) {
            c = vec3(0.42, 0.40, 0.36);
            s.rough = 0.86;
        }
        s.albedo = c * (1.0 + 0.06 * sin(180.0 * p.x) * sin(180.0 * p.z) * fine_aa +
                        0.08 * (noise2(65.0 * p.xz) - 0.5) * fine_aa);
        s.f0 = 0.035;
    } else if (is_material(m, 12.0)) {
        s.albedo = mix(vec3(0.66, 0.63, 0.57), vec3(0.78, 0.75, 0.69),
                       (0.5 * sin(520.0 * p.y) + 0.5) * fine_aa + 0.5 * (1.0 - fine_aa));
        s.rough = 0.84;
        s.f0 = 0.025;
    } else if (is_material(m, 13.0)) {
        if (kind == STAGE_OAK) {
            s.albedo = vec3(0.68, 0.66, 0.62);
            s.rough = 0.36;
            s.metal = 0.15;
        } else if (kind == STAGE_LOFT) {
            s.albedo = vec3(0.18, 0.11, 0.065);
            s.rough = 0.30;
            s.metal = 0.55;
        } else {
            s.albedo = vec3(0.022, 0.023, 0.026);
            s.rough = 0.30;
            s.metal = 0.38;
        }
        s.f0 = 0.05;
    } else if (is_material(m, 15.0)) {
        s.albedo = vec3(0.76, 0.58, 0.29) * (1.0 + 0.06 * (noise2(180.0 * p.xy + 120.0 * p.z) - 0.5) * fine_aa);
        s.rough = 0.24;
        s.metal = 0.86;
        s.f0 = 0.06;
    } else if (is_material(m, 16.0)) {
        float spots = smoothstep(0.82, 0.96, noise2(55.0 * p.xy + 38.0 * p.z)) * fine_aa;
        if (dark) {
            s.albedo = vec3(0.036, 0.037, 0.041) * (1.0 - 0.22 * spots);
            s.rough = 0.62;
        } else if (kind == STAGE_LOFT) {
            s.albedo = vec3(0.36, 0.175, 0.105) * (1.0 - 0.18 * spots);
            s.rough = 0.72;
        } else {
            s.albedo = vec3(0.46, 0.43, 0.38) * (1.0 - 0.20 * spots);
            s.rough = 0.68;
        }
        s.f0 = 0.035;
    } else if (is_material(m, 17.0)) {
        float across = 2.0 * abs(uv.x - 0.5);
        float along = uv.y;
        vec3 leaf = mix(vec3(0.028, 0.068, 0.026), vec3(0.052, 0.118, 0.042),
                        clamp(0.55 * along + 0.35 * (1.0 - across) + 0.14 * hash(floor(3.5 * p.xz)), 0.0, 1.0));
        float vein = clamp(0.45 * exp(-95.0 * across * across) +
                               0.35 * (1.0 - across) * pow(0.5 + 0.5 * sin(PI * (11.0 * along - 4.2 * across)), 5.0),
                           0.0, 0.7);
        s.albedo = mix(leaf, vec3(0.095, 0.165, 0.062), vein);
        s.subsurface = vec3(0.16, 0.28, 0.07);
        s.rough = 0.34 + 0.10 * across;
        s.f0 = 0.042;
    } else if (is_material(m, 18.0)) {
        s.albedo = art_print(kind, uv, wall_aa);
        s.rough = 0.88;
        s.f0 = 0.025;
    } else if (is_material(m, 19.0)) {
        vec3 w = wood_grain(1.4 * p.xz, 1.1);
        if (kind == STAGE_OAK) {
            s.albedo = mix(vec3(0.32, 0.23, 0.145), vec3(0.50, 0.39, 0.27), w.x);
            s.rough = 0.52;
        } else if (kind == STAGE_OBSIDIAN || kind == STAGE_MIDNIGHT) {
            s.albedo = vec3(0.018, 0.019, 0.023);
            s.rough = 0.44;
        } else {
            s.albedo = mix(vec3(0.032, 0.016, 0.008), vec3(0.095, 0.048, 0.022), w.x);
            s.rough = 0.46;
        }
        s.f0 = 0.038;
    }
    return s;
}

#endif
