#version 450
// The quick lens blur at the frame's size, for frames whose chain goes on
// (bloom, front titles).
#define DOF_QUICK_UP
#include "dof_quick.glsl"

layout(location = 0) out vec4 o_color;

void main() { o_color = quick_blurred_at(ivec2(gl_FragCoord.xy)); }
