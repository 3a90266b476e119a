#version 450
// The stage into the light's depth map; walls and the lamp's glowing
// diffuser are sent outside the depth range so they cast no shadow.
#include "mesh_vertex.glsl"

void main() {
    bool skip = abs(a_material - 1.0) < 0.5 || abs(a_material - 14.0) < 0.5;
    gl_Position = skip ? vec4(0.0, 0.0, 2.0, 1.0) : g.light_vp * g.stage_model * vec4(a_pos, 1.0);
    v_world = a_pos;
    v_normal = a_normal;
    v_uv = a_uv;
    v_material = a_material;
    v_color = a_color;
    v_pbr = a_pbr;
}
