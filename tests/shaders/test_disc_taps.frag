#version 450
// Test stage: texel i of a 64 x 1 target gets the lens blur's tap i direction
// as the device's cosine and sine give it, as the blur's loop finds it.
#include "dof_disc.glsl"

layout(location = 0) out vec4 o_taps;

void main() {
    float a = GOLDEN_ANGLE * float(int(gl_FragCoord.x));
    o_taps = vec4(cos(a), sin(a), 0.0, 0.0);
}
