#version 450
#extension GL_EXT_samplerless_texture_functions : require
// The device body, darkened by the light the occlusion passes found.
#include "device.glsl"

layout(location = 0) out vec4 o_color;

void main() {
    float lit = texelFetch(occl_tex, ivec2(gl_FragCoord.xy), 0).r;
    o_color = vec4(shoulder(phone_color(v_world, v_normal) * lit), 1.0);
}
