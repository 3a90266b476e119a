// What the device and stage vertex stages hand to their fragment stages.
#ifndef MESH_IO_GLSL
#define MESH_IO_GLSL

#ifdef VERTEX_STAGE
#define VARYING out
#else
#define VARYING in
#endif

layout(location = 0) VARYING vec3 v_world;
layout(location = 1) VARYING vec3 v_normal;
layout(location = 2) VARYING vec2 v_uv;
layout(location = 3) VARYING float v_material;
layout(location = 4) VARYING vec3 v_color;
layout(location = 5) VARYING vec2 v_pbr;

#endif
