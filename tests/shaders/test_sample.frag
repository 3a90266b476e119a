#version 450
// Test-only: one filtered sample of a colour texture at params.uv and one
// depth comparison against params.ref, so samplers can be checked.
layout(set = 0, binding = 0) uniform Params {
    vec4 uv;
    vec4 ref;
} params;
layout(set = 0, binding = 1) uniform texture2D color_tex;
layout(set = 0, binding = 2) uniform sampler color_samp;
layout(set = 0, binding = 3) uniform texture2D depth_tex;
layout(set = 0, binding = 4) uniform samplerShadow depth_samp;
layout(location = 0) out vec4 o_color;

void main() {
    vec3 c = texture(sampler2D(color_tex, color_samp), params.uv.xy).rgb;
    float lit = texture(sampler2DShadow(depth_tex, depth_samp), vec3(params.uv.xy, params.ref.x));
    o_color = vec4(c, lit);
}
