#version 450
#include "post.glsl"

layout(set = 2, binding = 1) uniform texture2D scene_depth;
layout(location = 0) out vec4 o_coc;

void main() { o_coc = coc_at(gl_FragCoord.xy, texelFetch(scene_depth, ivec2(gl_FragCoord.xy), 0).r); }
