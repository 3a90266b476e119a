#include <gtest/gtest.h>

#include <cmath>

#include "engine/geometry/Outline.h"
#include "engine/geometry/RoundedShell.h"
#include "support/MeshCheck.h"

namespace rounded_shell_test {

using namespace engine::laptop;
using engine::mesh::Mesh;
using engine::mesh::Quat;
using engine::mesh::Vec3;
using engine::mesh::Vertex;

namespace {

const Surface TOP{3, {0.1f, 0.2f, 0.3f}, {0.5f, 0.4f}};
const Surface BOTTOM{1, {0, 0, 0}, {0, 0}};
const Surface SIDE{7, {0.9f, 0.9f, 0.9f}, {0, 0.8f}};
const ShellFaces FACES{TOP, BOTTOM, SIDE};

meshcheck::Rules closed_rules() {
    meshcheck::Rules r;
    r.closed = true;
    return r;
}

int count_surface(const Mesh& m, const Surface& s) {
    int n = 0;
    for (const Vertex& v : m.vertices) n += v.material == s.material && v.color == s.color;
    return n;
}

// Largest |x| among the vertices of one surface.
float reach_x(const Mesh& m, const Surface& s) {
    float x = 0;
    for (const Vertex& v : m.vertices)
        if (v.material == s.material) x = std::fmax(x, std::fabs(v.pos.x));
    return x;
}

}  // namespace

// Outline points (44 or 20) by corner radius, profile rows (10, 7 or 4) by edge radii.
TEST(RoundedShell, SegmentCountsFollowSizes) {
    struct Case {
        float corner, bottom_r, top_r;
        size_t outline, rows;
    };
    const Case cases[] = {
        {0.05f, 0.01f, 0.01f, 44, 10},
        {0.0f, 0.01f, 0.01f, 20, 10},      // corner lifted to 0.0101, not above 0.02
        {0.05f, 0.004f, 0.004f, 44, 4},     // exactly 0.004: one segment per edge
        {0.05f, 0.0041f, 0.004f, 44, 7},
        {0.05f, 0.0f, 0.0f, 44, 4},         // sharp edges: rows in pairs at one place
    };
    for (const Case& c : cases) {
        Mesh m;
        ShellSpec spec;
        spec.bottom_r = c.bottom_r;
        spec.top_r = c.top_r;
        shell(m, {}, FACES, spec, 0.3f, 0.2f, c.corner, 0.1f);
        EXPECT_EQ(m.vertices.size(), c.outline * c.rows + 2 * (c.outline + 1)) << c.corner << " " << c.bottom_r;
        EXPECT_EQ(m.indices.size(), 3 * (2 * c.outline * (c.rows - 1) + 2 * c.outline));
        EXPECT_EQ(count_surface(m, TOP), static_cast<int>(c.outline + 1));
        EXPECT_TRUE(meshcheck::valid_mesh(m, closed_rules()));
    }
}

TEST(RoundedShell, RadiiAreLimited) {
    // Edge radii never pass 0.95 of the half thickness: the caps shrink by 0.095.
    Mesh m;
    ShellSpec spec;
    spec.bottom_r = 1.0f;
    spec.top_r = 0.3f;
    shell(m, {}, FACES, spec, 0.5f, 0.4f, 0.2f, 0.1f);
    EXPECT_NEAR(reach_x(m, TOP), 0.5f - 0.095f, 1e-6f);
    EXPECT_NEAR(reach_x(m, BOTTOM), 0.5f - 0.095f, 1e-6f);
    EXPECT_TRUE(meshcheck::valid_mesh(m, closed_rules()));

    // A corner of 0.5 on half extents 0.3 x 0.2 is held to 0.2: the right
    // edge's straight part shrinks to a point at y = 0.
    Mesh c;
    slab(c, {}, FACES, 0.3f, 0.2f, 0.5f, 0.05f, 0.01f);
    const Vertex& first_side = c.vertices[0];
    EXPECT_NEAR(first_side.pos.y, 0.0f, 1e-6f);
    EXPECT_NEAR(meshcheck::bounds(c).hi.y, 0.2f, 1e-6f);
}

TEST(RoundedShell, ShadingFunctionsAndSurfaces) {
    int side_calls = 0;
    ShellSpec spec;
    spec.side_shadow = [&](float t) {
        ++side_calls;
        EXPECT_GE(t, -1e-6f);
        EXPECT_LE(t, 1.0f + 1e-6f);
        return t;
    };
    spec.top_shadow = [](engine::mesh::Vec2 p) { return p.x; };
    spec.bottom_r = 0.02f;
    spec.top_r = 0.01f;
    spec.bottom_shadow = 0.9f;
    Mesh m;
    shell(m, {}, FACES, spec, 0.3f, 0.2f, 0.05f, 0.05f);
    EXPECT_EQ(side_calls, 10);
    for (const Vertex& v : m.vertices) {
        EXPECT_EQ(v.uv.y, 0.0f);
        if (v.material == SIDE.material) {
            EXPECT_NEAR(v.uv.x, (v.pos.z + 0.05f) / 0.1f, 1e-5f);
            EXPECT_EQ(v.pbr, SIDE.pbr);
        } else if (v.material == TOP.material) {
            EXPECT_EQ(v.uv.x, v.pos.x);
            EXPECT_EQ(v.normal, (Vec3{0, 0, 1}));
            EXPECT_FLOAT_EQ(v.pos.z, 0.05f);
        } else {
            EXPECT_EQ(v.uv.x, 0.9f);
            EXPECT_EQ(v.normal, (Vec3{0, 0, -1}));
        }
    }
}

TEST(RoundedShell, HoleInTheTopCap) {
    ShellSpec spec;
    spec.bottom_r = spec.top_r = 0.01f;
    spec.rim_tilt = 0.3f;  // no effect on a holed cap
    for (const engine::mesh::OutlineEntry& e : engine::mesh::outline(4, 0.1f, 0.05f, 0.02f)) spec.hole.push_back(e.p);
    const size_t m_pts = spec.hole.size();
    Mesh m;
    shell(m, {}, FACES, spec, 0.3f, 0.2f, 0.05f, 0.05f);
    EXPECT_EQ(count_surface(m, TOP), static_cast<int>(44 + m_pts + 2));
    EXPECT_EQ(count_surface(m, BOTTOM), 45);
    for (const Vertex& v : m.vertices) {
        if (v.material == TOP.material) {
            EXPECT_EQ(v.normal, (Vec3{0, 0, 1}));
        }
    }
    meshcheck::Rules rules;
    EXPECT_TRUE(meshcheck::valid_mesh(m, rules));
    // The hole is open, and the closed-surface check says so.
    rules.closed = true;
    EXPECT_FALSE(meshcheck::valid_mesh(m, rules));
    // The cap covers the ring minus the hole.
    double area = 0;
    for (size_t k = 0; k < m.indices.size(); k += 3) {
        const Vertex &a = m.vertices[m.indices[k]], &b = m.vertices[m.indices[k + 1]], &c = m.vertices[m.indices[k + 2]];
        if (a.material != TOP.material) continue;
        area += 0.5 * engine::mesh::cross(b.pos - a.pos, c.pos - a.pos).z;
    }
    const double pi = 3.14159265358979;
    const double ring = 0.58 * 0.38 - (4 - pi) * 0.04 * 0.04;
    const double hole = 0.2 * 0.1 - (4 - pi) * 0.02 * 0.02;
    EXPECT_NEAR(area, ring - hole, 2e-4);
}

TEST(RoundedShell, RimTiltOnlyLeansTopRimNormals) {
    ShellSpec plain, tilted;
    plain.bottom_r = plain.top_r = tilted.bottom_r = tilted.top_r = 0.01f;
    tilted.rim_tilt = 0.05f;
    Mesh a, b;
    shell(a, {}, FACES, plain, 0.3f, 0.2f, 0.05f, 0.05f);
    shell(b, {}, FACES, tilted, 0.3f, 0.2f, 0.05f, 0.05f);
    ASSERT_EQ(a.vertices.size(), b.vertices.size());
    EXPECT_EQ(a.indices, b.indices);
    int leaned = 0;
    for (size_t i = 0; i < a.vertices.size(); ++i) {
        EXPECT_EQ(a.vertices[i].pos, b.vertices[i].pos);
        if (a.vertices[i].normal == b.vertices[i].normal) continue;
        ++leaned;
        EXPECT_EQ(b.vertices[i].material, TOP.material);
        // Leaning inward: towards the centre in x-y.
        const Vec3 n = b.vertices[i].normal, p = b.vertices[i].pos;
        EXPECT_LT(n.x * p.x + n.y * p.y, 0.0f);
        EXPECT_NEAR(engine::mesh::length(n), 1.0f, 1e-6f);
    }
    EXPECT_EQ(leaned, 44);  // the top ring; its centre keeps the plain normal
}

TEST(RoundedShell, AppendsAfterWhatIsThereAndFollowsPlacement) {
    const engine::mesh::Affine turned =
        engine::mesh::Affine::from_quat(Quat::axis_angle({1, 0, 0}, 0.7f), {0.5f, -1.0f, 2.0f});
    Mesh m;
    slab(m, {}, FACES, 0.2f, 0.1f, 0.03f, 0.02f, 0.005f);
    const size_t first = m.vertices.size(), first_index = m.indices.size();
    slab(m, turned, FACES, 0.2f, 0.1f, 0.03f, 0.02f, 0.005f);
    ASSERT_EQ(m.vertices.size(), 2 * first);
    for (size_t k = first_index; k < m.indices.size(); ++k) {
        EXPECT_GE(m.indices[k], first);
        EXPECT_EQ(m.indices[k] - first, m.indices[k - first_index]);
    }
    for (size_t i = 0; i < first; ++i) {
        EXPECT_EQ(m.vertices[first + i].pos, turned.point(m.vertices[i].pos));
        const Vec3 n = turned.vector(m.vertices[i].normal) - m.vertices[first + i].normal;
        EXPECT_LT(engine::mesh::length(n), 1e-6f);
    }
    EXPECT_TRUE(meshcheck::valid_mesh(m, closed_rules()));
}

// Tiny parts (key caps, screws, bumps) are as closed as big panels.
TEST(RoundedShell, ShellsAreClosedAtEveryScale) {
    const float sizes[][5] = {
        {1.0f, 1.05f, 0.08f, 0.02f, 0.011f},         // a lid
        {0.075f, 0.0017f, 0.0017f, 0.00003f, 0.00001f},  // a homing bump
        {0.0123f, 0.0123f, 0.0123f, 0.00005f, 0.00001f},  // a camera
        {0.003f, 0.003f, 0.0028f, 0.0002f, 0.00005f},     // a grille hole
    };
    for (const auto& s : sizes) {
        Mesh m;
        slab(m, engine::mesh::Affine::from_quat(Quat::axis_angle({0, 1, 0}, 1.2f)), FACES, s[0], s[1], s[2], s[3], s[4]);
        meshcheck::Rules r = closed_rules();
        r.weld = 1e-7f;
        EXPECT_TRUE(meshcheck::valid_mesh(m, r)) << s[0];
    }
    // Taking one triangle away opens the surface.
    Mesh m;
    slab(m, {}, FACES, 0.3f, 0.2f, 0.05f, 0.05f, 0.01f);
    m.indices.resize(m.indices.size() - 3);
    EXPECT_FALSE(meshcheck::valid_mesh(m, closed_rules()));
}

}  // namespace rounded_shell_test
