#version 450
// The half-size lens blur brought back to the frame's size.
#include "dof_disc.glsl"
#include "dof_up.glsl"

layout(location = 0) out vec4 o_color;

void main() { o_color = blurred_at(ivec2(gl_FragCoord.xy)); }
