#include "engine/geometry/Mesh.h"

#include <stdexcept>

namespace engine::mesh {

void wind_triangle(Mesh& mesh, uint32_t a, uint32_t b, uint32_t c) {
    const size_t n = mesh.vertices.size();
    if (a >= n || b >= n || c >= n) throw std::out_of_range("triangle index outside the mesh");
    const Vertex& va = mesh.vertices[a];
    const Vertex& vb = mesh.vertices[b];
    const Vertex& vc = mesh.vertices[c];
    const Vec3 face = cross(vb.pos - va.pos, vc.pos - va.pos);
    if (dot(face, face) < 1e-16f) return;
    const Vec3 normals = va.normal + vb.normal + vc.normal;
    const bool facing = dot(face, normals) >= 0.0f;
    mesh.indices.push_back(a);
    mesh.indices.push_back(facing ? b : c);
    mesh.indices.push_back(facing ? c : b);
}

}  // namespace engine::mesh
