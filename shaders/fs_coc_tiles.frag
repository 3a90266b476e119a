#version 450
// The largest blur in each 8 x 8 block of the circles of confusion.
#include "post.glsl"

layout(location = 0) out vec4 o_most;

void main() {
    ivec2 base = ivec2(gl_FragCoord.xy) * 8;
    float most = 0.0;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) most = max(most, first_at(base + ivec2(x, y)).r);
    o_most = vec4(most, 0.0, 0.0, 1.0);
}
