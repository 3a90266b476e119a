#version 450
// One screen of a photographic scene, added onto the room: the recording seen
// through the screen's homography wherever its band of the matte covers the
// pixel, and its glow on the room tinted by the recording's mean colour.
layout(set = 1, binding = 0) uniform texture2D video_tex;  // the recording
layout(set = 1, binding = 1) uniform sampler video_samp;
layout(set = 1, binding = 2) uniform texture2D bg_tex;     // mattes, one band per screen, stacked down
layout(set = 1, binding = 3) uniform texture2D small_tex;  // glows, one band per screen, side by side
layout(set = 2, binding = 0) uniform PlateParams {
    vec4 h0, h1, h2;
    vec4 slot;   // index, count, shape, quarter turns
    vec4 light;  // brightness, glow gain, has glow, 0
    vec4 view;
    vec4 crop;
} plate;
layout(set = 2, binding = 1) uniform texture2D plate_mean;

layout(location = 0) in vec2 v_uv;
layout(location = 0) out vec4 o_color;

vec3 to_srgb(vec3 c) {
    vec3 lo = c * 12.92;
    vec3 hi = 1.055 * pow(max(c, vec3(0.0)), vec3(1.0 / 2.4)) - 0.055;
    return mix(hi, lo, lessThanEqual(c, vec3(0.0031308)));
}

// Centre-fit a source over a destination so that it covers it.
vec2 cover(vec2 uv, float dst_aspect, float src_aspect) {
    if (dst_aspect > src_aspect) {
        uv.y = 0.5 + (uv.y - 0.5) * src_aspect / dst_aspect;
    } else {
        uv.x = 0.5 + (uv.x - 0.5) * dst_aspect / src_aspect;
    }
    return uv;
}

// Plate position -> where the stored (unturned) recording shows there.
vec2 plate_stored_uv(vec2 p, vec2 stored) {
    vec3 q = vec3(p, 1.0);
    vec2 uv = vec2(dot(plate.h0.xyz, q), dot(plate.h1.xyz, q)) / dot(plate.h2.xyz, q);
    int n = int(round(plate.slot.w));
    float shape = stored.x / stored.y;
    if (n == 1 || n == 3) shape = 1.0 / shape;
    vec2 d = plate.crop.xy + cover(uv, plate.slot.z, shape * plate.crop.z / plate.crop.w) * plate.crop.zw;
    if (n == 1) return vec2(d.y, 1.0 - d.x);
    if (n == 2) return vec2(1.0 - d.x, 1.0 - d.y);
    if (n == 3) return vec2(1.0 - d.y, d.x);
    return d;
}

void main() {
    vec2 step_size = abs(vec2(dFdx(v_uv.x), dFdy(v_uv.y))) * plate.view.zw;
    vec2 at = plate.view.xy + v_uv * plate.view.zw;
    float count = max(plate.slot.y, 1.0);
    float index = plate.slot.x;

    float matte_h = float(textureSize(sampler2D(bg_tex, video_samp), 0).y);
    float v = clamp((at.y + index) / count, index / count + 0.5 / matte_h, (index + 1.0) / count - 0.5 / matte_h);
    float covered = to_srgb(textureLod(sampler2D(bg_tex, video_samp), vec2(at.x, v), 0.0).rgb).g;

    vec3 colour = vec3(0.0);
    if (covered > 0.003) {
        vec2 stored = vec2(textureSize(sampler2D(video_tex, video_samp), 0));
        vec2 uv = plate_stored_uv(at, stored);
        vec2 ux = plate_stored_uv(at + vec2(step_size.x, 0.0), stored) - uv;
        vec2 uy = plate_stored_uv(at + vec2(0.0, step_size.y), stored) - uv;
        float footprint = max(length(ux * stored), length(uy * stored));
        int n = int(clamp(ceil(footprint / 2.0), 1.0, 6.0));
        for (int j = 0; j < n; ++j) {
            for (int i = 0; i < n; ++i) {
                vec2 o = (vec2(i, j) + 0.5) / float(n) - 0.5;
                vec2 p = clamp(uv + ux * o.x + uy * o.y, 0.0, 1.0);
                colour += textureLod(sampler2D(video_tex, video_samp), p, 0.0).rgb;
            }
        }
        colour *= covered / float(n * n);
    }
    if (plate.light.z > 0.5) {
        float glow_w = float(textureSize(sampler2D(small_tex, video_samp), 0).x);
        float u = clamp((at.x + index) / count, index / count + 0.5 / glow_w, (index + 1.0) / count - 0.5 / glow_w);
        vec3 code = to_srgb(textureLod(sampler2D(small_tex, video_samp), vec2(u, at.y), 0.0).rgb);
        colour += code * code * plate.light.y * texelFetch(sampler2D(plate_mean, video_samp), ivec2(0), 0).rgb;
    }
    o_color = vec4(colour * plate.light.x, 0.0);
}
