// Mesh vertices (56 bytes: position, normal, uv, material, colour, pbr) and
// the laptop lid's turn, shared by the device vertex stages.
#ifndef MESH_VERTEX_GLSL
#define MESH_VERTEX_GLSL

#define VERTEX_STAGE
#include "globals.glsl"
#include "mesh_io.glsl"

layout(location = 0) in vec3 a_pos;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in float a_material;
layout(location = 4) in vec3 a_color;
layout(location = 5) in vec2 a_pbr;

// Lid parts (material 50 and above) turn about the hinge and slide back;
// their material then drops by 100.
void turn_lid(inout vec3 pos, inout vec3 normal, inout float material) {
    if (material < 50.0) return;
    float c = g.lid.x, s = g.lid.y;
    vec2 q = vec2(pos.y - g.lid.z, pos.z - g.lid.w);
    pos = vec3(pos.x, q.x * c - q.y * s + g.lid.z, q.x * s + q.y * c + g.lid.w) + vec3(0.0, g.lid_slide.x, g.lid_slide.y);
    normal = vec3(normal.x, normal.y * c - normal.z * s, normal.y * s + normal.z * c);
    material -= 100.0;
}

void emit_mesh_vertex(mat4 transform) {
    vec3 pos = a_pos;
    vec3 normal = a_normal;
    float material = a_material;
    turn_lid(pos, normal, material);
    vec4 world = transform * vec4(pos, 1.0);
    gl_Position = g.view_proj * world;
    v_world = world.xyz;
    v_normal = (transform * vec4(normal, 0.0)).xyz;
    v_uv = a_uv;
    v_material = material;
    v_color = a_color;
    v_pbr = a_pbr;
}

#endif
