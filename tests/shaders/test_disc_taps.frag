#version 450
// Test stage: texel i of a 64 x 1 target gets the lens blur's tap i direction
// as the device's sine and cosine give it (xy, as the taps found it in a
// loop) and as the disc's table holds it (zw).
#include "dof_disc.glsl"

layout(location = 0) out vec4 o_taps;

void main() {
    int i = int(gl_FragCoord.x);
    float a = GOLDEN_ANGLE * float(i);
    vec2 found = vec2(cos(a), sin(a));
    vec2 held = vec2(0.0);
#define DOF_PICK(k, x, y) \
    if (i == k) held = vec2(x, y);
    DOF_DISC_64(DOF_PICK)
#undef DOF_PICK
    o_taps = vec4(found, held);
}
