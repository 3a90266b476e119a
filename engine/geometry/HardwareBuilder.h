#pragma once
// The toolkit the detailed phone and tablet bodies are assembled with: one mesh,
// a current placement, and operations that append finished vertices and
// triangles (fills, fans, sweeps, pads, contact-shadow skirts, holed panels).
#include <array>
#include <cstdint>
#include <vector>

#include "engine/geometry/Mesh.h"
#include "engine/geometry/Outline.h"

namespace engine::hardware {

using mesh::Vec2;
using mesh::Vec3;

// The surface of one part.
struct Finish {
    float metal = 0;
    float rough = 0;
    float material = 0;
    Vec3 color;
    float grain = 0;
    friend constexpr bool operator==(const Finish&, const Finish&) = default;
};

// One row of a swept profile with its own normal: offset along the outline's
// outward normal, z, and the 2-D normal (outwards, z).
struct ProfileRow {
    float offset = 0;
    float z = 0;
    float nout = 0;
    float nz = 0;
    friend constexpr bool operator==(const ProfileRow&, const ProfileRow&) = default;
};

// A hole of `Builder::panel_with_holes`: its centre x (on y = 0) and a closed
// outline of points winding counter-clockwise around it.
struct PanelHole {
    float cx = 0;
    std::vector<Vec2> points;
};

class Builder {
public:
    mesh::Mesh mesh;
    std::array<Finish, 8> finishes{};  // the body's palette
    mesh::Affine place;                // identity when made
    float shadow = 0;                  // written to each new vertex's uv.x
    bool glass = false;                // material 3 is written as 4 (under a cover pane)

    uint32_t vert(Vec3 q, Vec3 m, const Finish& f);
    void tri(uint32_t a, uint32_t b, uint32_t c) { mesh::wind_triangle(mesh, a, b, c); }

    // Flat polygon at height z, triangulated by ear clipping.
    void fill(const std::vector<Vec2>& points, float z, const Finish& f);
    // Fan from the local origin to the outline moved outwards by `inset`; the
    // outline must be star-shaped about the origin.
    void cap_facing(const mesh::Outline& o, Vec3 normal, const Finish& f, float inset, float z);
    // One band per profile segment (offset, z); gentle bends shade smoothly.
    void sweep(const mesh::Outline& o, const std::vector<Vec2>& profile, const Finish& f);
    // As sweep, with each row's own normal; on a straight outward wall the quads
    // at the first min(leave_count, 3) of `leave` are left open.
    void sweep_leaving_normals(const mesh::Outline& o, const std::vector<ProfileRow>& rows,
                               const Finish& f, std::array<uint32_t, 3> leave = {},
                               uint32_t leave_count = 0);
    // A raised pad of height h over the outline, its top rounded inwards by min(r, h).
    void pad(const mesh::Outline& o, const Finish& f, float h, float r);
    // A flat contact-shadow ring just above z = 0, fading outwards over `spread`.
    void skirt(const mesh::Outline& o, const Finish& f, float spread, float strength);
    // A flat panel over [x0, x1] x [y0, y1] at z = 0 with holes; holes given in
    // order of their centres, each inside its own strip.
    void panel_with_holes(const std::vector<PanelHole>& holes, const Finish& f, float x0, float y0,
                          float x1, float y1);

private:
    void ring(const mesh::Outline& o, float offset, float z, Vec2 n, const Finish& f);
    void join_rings(uint32_t start, uint32_t end, size_t n, std::array<uint32_t, 3> skip = {},
                    uint32_t skip_count = 0);
};

}  // namespace engine::hardware
