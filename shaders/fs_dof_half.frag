#version 450
// Lens blur for frames that must be cheap: fs_dof's disc drawn for every
// other pixel across and down (a target of half the frame's size, its pixel
// i for the frame's pixel 2i), the sharp picture where nothing near is
// blurred by a pixel or more. fs_dof_up fills the pixels between.
#include "dof_disc.glsl"

layout(location = 0) out vec4 o_color;

void main() {
    ivec2 p = ivec2(gl_FragCoord.xy) * 2;
    o_color = g.dof.x < 0.5 || sharp_around(p) ? first_at(p) : disc_blur(p);
}
