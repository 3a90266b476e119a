#version 450
// Not shaded yet: the stage writes nothing.
#include "mesh_io.glsl"

layout(location = 0) out vec4 o_color;

void main() {
    // Reads every input so the stage's vertex outputs stay in use.
    float all_in = v_world.x + v_normal.x + v_uv.x + v_material + v_color.r + v_pbr.x;
    if (!isnan(all_in)) discard;
    o_color = vec4(0.0);
}
