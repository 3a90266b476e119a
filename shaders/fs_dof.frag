#version 450
// Lens blur: 64 taps on a disc (fewer for a cheap frame: g.dof.w, spread
// over the same disc), each tap reaching as far as its own blur, a farther
// tap no farther than the centre's (no halo of background round a sharp
// device). Colour and alpha are averaged together. The third input is the
// largest blur a tap from each 8 x 8 block can land on; group 2 holds the
// first two packed (fs_dof_pack), which the taps read.
#define DOF_EXACT
#include "dof_disc.glsl"

layout(location = 0) out vec4 o_color;

void main() {
    ivec2 p = ivec2(gl_FragCoord.xy);
    o_color = g.dof.x < 0.5 ? first_at(p) : disc_blur(p);
}
