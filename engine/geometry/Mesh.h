#pragma once
// The two triangle meshes every device is drawn from (body and screen), the
// vertex layout the scene pipelines read, and the material codes the scene
// shader branches on.
#include <array>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

#include "engine/math/Vec.h"

namespace engine::mesh {

// 14 tightly packed 32-bit floats; also the vertex buffer layout (attribute
// locations 0..5 of the scene shader).
struct Vertex {
    Vec3 pos;
    Vec3 normal;       // unit, or all zero where a transformed normal had no length
    Vec2 uv;           // screen: picture coordinates; finishes: (contact shadow, grain)
    float material = 0;
    Vec3 color;        // linear RGB
    Vec2 pbr;          // finishes: (metalness, roughness); optics: (pupil, depth)
    friend constexpr bool operator==(const Vertex&, const Vertex&) = default;
};
static_assert(std::is_standard_layout_v<Vertex> && std::is_trivially_copyable_v<Vertex>);
static_assert(sizeof(Vertex) == 56);
static_assert(offsetof(Vertex, pos) == 0 && offsetof(Vertex, normal) == 12 &&
              offsetof(Vertex, uv) == 24 && offsetof(Vertex, material) == 32 &&
              offsetof(Vertex, color) == 36 && offsetof(Vertex, pbr) == 48);

struct Mesh {
    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;  // three per triangle
    friend bool operator==(const Mesh&, const Mesh&) = default;
};

// Material codes. The shader compares with half-integer thresholds, so a code
// is always written as one of these exact values.
namespace material {
inline constexpr float METAL_FRAME = 0;
inline constexpr float GLASS = 1;        // front cover glass and every screen
inline constexpr float BACK = 2;         // dark satin glass back
inline constexpr float FINISH = 3;       // own finish (pbr, grain, contact shadow)
inline constexpr float UNDER_GLASS = 4;  // a finish under a flat cover pane
inline constexpr float OPTIC = 5;
inline constexpr float OPTIC_MAIN = 5.1f;
inline constexpr float OPTIC_TELE = 5.2f;
inline constexpr float FROSTED = 6;      // a finish under a frosted coat
inline constexpr float MASK = 7;         // absorbing display mask
}  // namespace material

// Appends the triangle (a, b, c) wound so that it faces the side its vertex
// normals point to; drops it when its three points are (nearly) collinear.
// An index outside the mesh is a programming error: throws std::out_of_range.
void wind_triangle(Mesh& mesh, uint32_t a, uint32_t b, uint32_t c);

// Triangles (indices into `points`, in the order round the polygon) that
// cover a convex polygon, cutting short ears first so that they are compact
// rather than slivers meeting at one point: a software rasterizer shades
// every small block of pixels once per triangle touching it, and a fan's
// centre lies under hundreds. Empty when the polygon is not convex.
std::vector<std::array<uint32_t, 3>> compact_ears(const std::vector<Vec2>& points);

// Index the next appended vertex will get.
inline uint32_t next_index(const Mesh& mesh) { return static_cast<uint32_t>(mesh.vertices.size()); }

}  // namespace engine::mesh

namespace engine::laptop {
// Codes of 50 and above turn with a laptop's lid; the shader reads code - LID.
inline constexpr float LID = 100;
}  // namespace engine::laptop
