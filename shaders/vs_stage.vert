#version 450
// The desk stage in the scene.
#include "mesh_vertex.glsl"

void main() {
    vec4 world = g.stage_model * vec4(a_pos, 1.0);
    gl_Position = g.view_proj * world;
    v_world = world.xyz;
    v_normal = (g.stage_model * vec4(a_normal, 0.0)).xyz;
    v_uv = a_uv;
    v_material = a_material;
    v_color = a_color;
    v_pbr = a_pbr;
}
