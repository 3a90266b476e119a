#version 450
// The device mirrored in the floor.
#include "mesh_vertex.glsl"

void main() { emit_mesh_vertex(g.mirror); }
