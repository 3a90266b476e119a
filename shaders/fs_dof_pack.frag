#version 450
// The exact lens blur's input: each pixel's colour and circle of confusion
// in one texel (their half floats as they are), so that a tap reads one
// texel where it read two.
#include "post.glsl"

layout(location = 0) out uvec4 o_packed;

void main() {
    ivec2 p = ivec2(gl_FragCoord.xy);
    vec4 c = first_at(p);
    o_packed = uvec4(packHalf2x16(c.rg), packHalf2x16(c.ba), packHalf2x16(second_at(p).rg), 0u);
}
