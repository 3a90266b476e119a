#version 450
// The face-cam bubble: the middle square of its recording in a circle or a
// rounded square, with an optional ring and a soft drop shadow.
#include "common.glsl"
#include "video.glsl"

layout(location = 0) in vec2 v_p;
layout(location = 0) out vec4 o_color;

float bubble_distance(vec2 p, bool rounded) {
    return rounded ? sd_round_rect(p, vec2(1.0), 0.32) : length(p) - 1.0;
}

void main() {
    bool rounded = g.face_style.x > 0.5;
    vec2 p = v_p;
    float dist = bubble_distance(p, rounded);
    float aa = max(fwidth(dist), 0.0001);
    float va = max(g.bg_params.z, 0.001);
    vec2 half_size = va < 1.0 ? vec2(0.5, 0.5 * va) : vec2(0.5 / va, 0.5);
    vec2 d = vec2(0.5 + p.x * half_size.x, 0.5 - p.y * half_size.y);
    vec3 video = video_at(video_uv(clamp(d, 0.0, 1.0))).rgb;
    float inside = 1.0 - smoothstep(-aa, aa, dist);
    float w = 2.0 * g.face_style.y;
    float ring = w > 0.0 ? smoothstep(-w - aa, -w + aa, dist) : 0.0;
    vec3 colour = mix(video, g.face_ring.rgb, ring);
    float shadow = (1.0 - smoothstep(-0.05, 0.25, bubble_distance(p - vec2(0.0, -0.06), rounded))) * 0.35;
    float opacity = g.face.w;
    o_color = vec4(colour * inside * opacity, (inside + shadow * (1.0 - inside)) * opacity);
}
