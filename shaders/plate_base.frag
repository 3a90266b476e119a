#version 450
// The room of a photographic scene: the shown part of the plate picture,
// stretched over the whole output, in its finished colours.
layout(set = 1, binding = 0) uniform texture2D video_tex;  // the plate picture
layout(set = 1, binding = 1) uniform sampler video_samp;
layout(set = 2, binding = 0) uniform PlateParams {
    vec4 h0, h1, h2, slot, light, view, crop;
} plate;

layout(location = 0) in vec2 v_uv;
layout(location = 0) out vec4 o_color;

void main() {
    vec2 at = plate.view.xy + v_uv * plate.view.zw;
    o_color = vec4(texture(sampler2D(video_tex, video_samp), at).rgb, 1.0);
}
