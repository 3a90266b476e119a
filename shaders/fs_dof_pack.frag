#version 450
// The exact lens blur's input: each pixel's colour and circle of confusion
// in one texel, so that a tap reads one texel where it read two. The colour
// keeps its half floats; the circle of confusion, read by every tap's
// weight, goes as the floats it holds (the same values), which a tap reads
// without converting.
#include "post.glsl"

layout(location = 0) out uvec4 o_packed;

void main() {
    ivec2 p = ivec2(gl_FragCoord.xy);
    vec4 c = first_at(p);
    o_packed = uvec4(packHalf2x16(c.rg), packHalf2x16(c.ba), floatBitsToUint(second_at(p).rg));
}
