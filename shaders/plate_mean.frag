#version 450
// The mean colour of a recording, from a 32 x 32 grid of samples, drawn into
// a one-texel target that tints the screen's glow on the room.
layout(set = 1, binding = 0) uniform texture2D video_tex;
layout(set = 1, binding = 1) uniform sampler video_samp;

layout(location = 0) out vec4 o_color;

void main() {
    vec3 sum = vec3(0.0);
    for (int j = 0; j < 32; ++j) {
        for (int i = 0; i < 32; ++i) {
            vec2 p = (vec2(i, j) + 0.5) / 32.0;
            sum += textureLod(sampler2D(video_tex, video_samp), p, 0.0).rgb;
        }
    }
    o_color = vec4(sum / 1024.0, 1.0);
}
