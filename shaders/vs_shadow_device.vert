#version 450
// The device into the light's depth map.
#include "mesh_vertex.glsl"

void main() {
    vec3 pos = a_pos;
    vec3 normal = a_normal;
    float material = a_material;
    turn_lid(pos, normal, material);
    gl_Position = g.light_vp * g.model * vec4(pos, 1.0);
    v_world = pos;
    v_normal = normal;
    v_uv = a_uv;
    v_material = material;
    v_color = a_color;
    v_pbr = a_pbr;
}
