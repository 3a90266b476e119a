#version 450
#include "mesh_vertex.glsl"

void main() { emit_mesh_vertex(g.model); }
