#pragma once
// The foldable's counterpart of the hardware builder: fans, discs, rings, the
// screen-border strip, rounded slabs and the leaf's rail, built leaf by leaf
// through a current placement.
#include <cstdint>
#include <vector>

#include "engine/geometry/FoldState.h"
#include "engine/geometry/HardwareBuilder.h"
#include "engine/geometry/Mesh.h"
#include "engine/geometry/Outline.h"

namespace engine::duo {

using hardware::Finish;
using mesh::Vec2;
using mesh::Vec3;

// Which finish a rail profile row takes.
enum class EdgePart : uint8_t { Frame, Gasket, Lip };

inline constexpr Finish GASKET{1.0f, 0.9f, 3, {0.002f, 0.002f, 0.0025f}, 0};
inline constexpr Finish LIP{0.88f, 0.6f, 3, {0.005f, 0.005f, 0.0055f}, 0.35f};

// Where the leaf's front face begins, inwards from its outline.
inline constexpr float RAIL_FRONT_INSET = 0.018675722f;
// Where the leaf's back begins, inwards from its outline.
inline constexpr float RAIL_BACK_INSET = 0.01443124f;

class Builder {
public:
    mesh::Mesh mesh;
    mesh::Affine place;
    float shadow = 0;

    uint32_t vert(Vec3 q, Vec3 m, const Finish& f);
    void tri(uint32_t a, uint32_t b, uint32_t c) { mesh::wind_triangle(mesh, a, b, c); }

    // Fan from the outline's centroid.
    void cap(const mesh::Outline& o, Vec3 normal, const Finish& f, float z);
    void disc(Vec3 normal, int n, const Finish& f, float cx, float cy, float r, float z);
    void annulus(int n, const Finish& f, float cx, float cy, float r1, float r2, float z);
    // Black border along a leaf's screen edge, narrowing to nothing where the
    // outline faces the hinge; side +1 for the left leaf, -1 for the right.
    void band(const mesh::Outline& o, float side);
    void slab(const mesh::Outline& o, const Finish& sides, const Finish& top, const Finish& bottom, float z0,
              float z1, float edge_r);
    // The leaf's rail and back; returns the outline where the front begins.
    // A point whose flag is 1 takes the break finish on the rail.
    mesh::Outline shell(const mesh::Outline& o, const std::vector<uint8_t>& breaks, const Finish& frame,
                        const Finish& brk, const Finish& back);

private:
    void join_rings(uint32_t outer, uint32_t inner, uint32_t n);
};

}  // namespace engine::duo
