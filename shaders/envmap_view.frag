#version 450
// The environment map laid out flat (latitude-longitude), one level at a
// time: for looking at a map and for checking its texture level by level.
layout(set = 0, binding = 0) uniform EnvView {
    vec4 lod;  // x: the level to read
} view;
layout(set = 0, binding = 1) uniform texture2D env_tex;
layout(set = 0, binding = 2) uniform sampler env_samp;

layout(location = 0) in vec2 v_uv;
layout(location = 0) out vec4 o_color;

void main() {
    o_color = vec4(textureLod(sampler2D(env_tex, env_samp), v_uv, view.lod.x).rgb, 1.0);
}
