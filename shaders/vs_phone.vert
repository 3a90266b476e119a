#version 450
#include "mesh_vertex.glsl"

// The index of the draw's first triangle, which the draws hand over as their
// first instance (BodyPass::draw_shown), for the visibility pass.
layout(location = 6) flat out uint v_first_triangle;

void main() {
    emit_mesh_vertex(g.model);
    v_first_triangle = uint(gl_InstanceIndex);
}
