// What the desk stage's vertex stage hands to its fragment stage.
#ifndef STAGE_IO_GLSL
#define STAGE_IO_GLSL

#ifdef STAGE_VERTEX
#define STAGE_VARYING out
#else
#define STAGE_VARYING in
#endif

layout(location = 0) STAGE_VARYING vec3 v_world;
layout(location = 1) STAGE_VARYING vec3 v_normal;
layout(location = 2) STAGE_VARYING vec2 v_uv;
layout(location = 3) STAGE_VARYING float v_material;
layout(location = 4) STAGE_VARYING vec3 v_local;  // stage-local: y = 0 on the desk

#endif
