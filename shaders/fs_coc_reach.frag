#version 450
// The largest blur of every block a lens blur tap from this block can land
// in: taps reach the blur's radius, plus one for their rounding.
#include "post.glsl"

layout(location = 0) out vec4 o_most;

void main() {
    ivec2 t = ivec2(gl_FragCoord.xy);
    int k = int(ceil((g.dof.x + 1.0) / 8.0));
    float most = 0.0;
    for (int y = -k; y <= k; ++y)
        for (int x = -k; x <= k; ++x) most = max(most, first_at(t + ivec2(x, y)).r);
    o_most = vec4(most, 0.0, 0.0, 1.0);
}
