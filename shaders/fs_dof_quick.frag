#version 450
// The quick lens blur's half-size pass (dof_quick.glsl): the disc at the
// frame's pixel 2i, packed with that pixel's distance, the largest blur near
// it, and whether it is sharp.
#include "dof_quick.glsl"

layout(location = 0) out uvec4 o_packed;

void main() {
    ivec2 p = ivec2(gl_FragCoord.xy) * 2;
    vec2 centre = quick_coc(p);
    float near = quick_blur_near(p, centre.x);
    float R = g.dof.x;
    bool sharp = R >= 1.5 && centre.x < 0.5 && near < 1.0;
    float reached = near;
    vec4 c = R < 0.5 || sharp ? first_at(p) : quick_disc(p, centre, R, reached);
    sharp = sharp && reached < 1.0;
    o_packed = uvec4(packHalf2x16(c.rg), packHalf2x16(c.ba), packHalf2x16(vec2(centre.y, reached)), sharp ? 1u : 0u);
}
