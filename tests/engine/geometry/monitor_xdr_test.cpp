#include <gtest/gtest.h>

#include <cmath>

#include "engine/geometry/MonitorXdr.h"
#include "support/MeshCheck.h"

namespace monitor_xdr_test {

using namespace engine::monitor_xdr;
using engine::DeviceColor;
using engine::DeviceSize;
using engine::mesh::Mesh;
using engine::mesh::PhoneDims;
using engine::mesh::Vertex;

namespace {

PhoneDims display(float aspect) { return PhoneDims::for_device(false, DeviceSize::monitorXdr, aspect, 0.1f); }

const engine::mesh::Vec3 BOTTOM_STRIP{0.022f, 0.022f, 0.024f};
const engine::mesh::Vec3 ARM_PAD{0.02f, 0.021f, 0.023f};

meshcheck::Box of_colour(const Mesh& m, engine::mesh::Vec3 colour, float pbr_y) {
    Mesh part;
    for (const Vertex& v : m.vertices)
        if (v.color == colour && v.pbr.y == pbr_y) part.vertices.push_back(v);
    return meshcheck::bounds(part);
}

int count_port_rims(const Mesh& m) {
    int n = 0;
    for (const Vertex& v : m.vertices) n += v.pbr == engine::mesh::Vec2{0.9f, 0.12f} && v.material == 3 &&
                                            std::fabs(v.pos.y - mm(-153)) < mm(6);
    return n;
}

// The mark and the bolts show from both sides. The upright's faces are
// inset along split normals at its square bottom corners, which folds two
// tiny triangles per face over; they lie inside the foot.
meshcheck::Rules xdr_rules() {
    meshcheck::Rules r;
    r.two_sided = true;
    r.flipped_allowed = 4;
    return r;
}

}  // namespace

TEST(MonitorXdr, MeasuresOfAWideAndANarrowScreen) {
    struct Case {
        float aspect, half_w_mm;
        uint32_t holes;
        int ports;
        float a_mm, t_mm, h_mm;
    };
    const Case cases[] = {
        {16.0f / 9.0f, 311.43f, 321, 4, 75, 43.5f, 23.5f},
        {0.1f, 80.38f, 78, 0, 48.23f, 27.97f, 19.29f},  // held at 0.4
        {0.667f, 125.15f, 0, 0, 75, 43.5f, 23.5f},
    };
    for (const Case& c : cases) {
        const PhoneDims d = display(c.aspect);
        EXPECT_NEAR(d.half_w, mm(c.half_w_mm), mm(0.01f));
        const StandSizes st = StandSizes::of(d.half_w);
        EXPECT_NEAR(st.upright_half_w, mm(c.a_mm), mm(0.01f)) << c.aspect;
        EXPECT_NEAR(st.arm_half_t, mm(c.t_mm), mm(0.01f)) << c.aspect;
        EXPECT_NEAR(st.hole_half_w, mm(c.h_mm), mm(0.01f)) << c.aspect;
        if (c.holes == 0) continue;
        EXPECT_EQ(vent_holes(d.half_w), c.holes);
        const Mesh m = body(d, DeviceColor::silver, false);
        EXPECT_EQ(count_port_rims(m), c.ports * 2 * 22);
        // The bottom strip spans the vent: 612.54 mm on the wide screen.
        const meshcheck::Box strip = of_colour(m, BOTTOM_STRIP, 0.55f);
        EXPECT_NEAR(strip.hi.x - strip.lo.x, mm(static_cast<float>(c.holes) * 1.902f + 2), mm(0.01f));
        // The pads are 2 (T - 6 mm) wide (the screws beside them share their colour).
        Mesh pad_part;
        for (const Vertex& v : m.vertices)
            if (v.color == ARM_PAD && std::fabs(v.pos.x) < st.arm_half_t && v.pos.y > mm(-103) && v.pos.y < mm(-77))
                pad_part.vertices.push_back(v);
        const meshcheck::Box pads = meshcheck::bounds(pad_part);
        EXPECT_NEAR(pads.hi.x - pads.lo.x, 2 * (st.arm_half_t - mm(6)), mm(0.01f));
    }
    EXPECT_NEAR(mm(612.54f), mm(321 * 1.902f + 2), mm(0.01f));
}

TEST(MonitorXdr, VentRows) {
    Mesh m;
    const engine::shell::Surface s{3, {0.5f, 0.5f, 0.5f}, {0.58f, 0.34f}};
    vent(m, true, s, mm(311.43f), 0.5f);
    ASSERT_EQ(m.vertices.size(), 36u);
    for (int row = 0; row < 9; ++row) {
        const float holes = row % 2 == 0 ? 321 : 320;  // rows -4 .. 4: even rows full, odd ones staggered in
        EXPECT_EQ(m.vertices[4 * row].uv.x, -2.0f);
        EXPECT_EQ(m.vertices[4 * row + 1].uv.x, -(holes + 2));
        EXPECT_NEAR(m.vertices[4 * row + 1].pos.x, holes * mm(1.902f) / 2, 1e-6f);
    }
    const meshcheck::Box b = meshcheck::bounds(m);
    EXPECT_NEAR(b.lo.z, mm(-8.845f), 1e-6f);
    EXPECT_NEAR(b.hi.z, mm(7.445f), 1e-6f);
    EXPECT_TRUE(meshcheck::valid_mesh(m));
    Mesh down;
    vent(down, false, s, mm(5), -0.5f);
    EXPECT_EQ(down.vertices[1].uv.x, -(2.0f + 2));  // the least: two holes
    EXPECT_TRUE(meshcheck::valid_mesh(down));
}

TEST(MonitorXdr, LogoPortsAndGrain) {
    const PhoneDims d = display(16.0f / 9.0f);
    const Mesh plain = body(d, DeviceColor::silver, false);
    const Mesh marked = body(d, DeviceColor::silver, true);
    EXPECT_EQ(marked.vertices.size() - plain.vertices.size(), 190u);
    EXPECT_EQ(marked.indices.size() - plain.indices.size(), 3u * 2 * (118 + 68));
    int vent_grain = 0, grid_grain = 0, screws = 0;
    for (const Vertex& v : marked.vertices) {
        // The vents' uv.y is the place across a row, never grain.
        if (v.uv.x < -1.5f) vent_grain += v.uv.y != 0.975814939f && v.uv.y != 0.0241850615f;
        if (v.normal == engine::mesh::Vec3{0, 0, -1} && v.pbr == engine::mesh::Vec2{0.58f, 0.34f} && v.uv.y == 0.5f)
            ++grid_grain;
        if (v.pbr.x >= 0.95f) screws += v.uv.y != 0.0f;
    }
    EXPECT_EQ(vent_grain, 0);
    EXPECT_GT(grid_grain, 124 * 72);
    EXPECT_EQ(screws, 0);
    // The dark finish makes the mark glossier.
    const Mesh dark = body(d, DeviceColor::obsidian, true);
    EXPECT_EQ(of_colour(dark, {0.004f, 0.004f, 0.0045f}, 0.12f).hi.x, of_colour(marked, {0.004f, 0.004f, 0.0045f}, 0.42f).hi.x);
}

TEST(MonitorXdr, HeightsAndCentre) {
    const PhoneDims d = display(1.5f);
    const meshcheck::Box b = meshcheck::bounds(body(d, DeviceColor::silver, true));
    EXPECT_NEAR(b.lo.y, mm(-350), 1e-6f);
    EXPECT_NEAR(b.hi.y, mm(181.3f), 1e-6f);  // the top vent, 0.3 mm over the panel
    EXPECT_NEAR((mm(-350) + mm(181)) / 2.0f, d.centre_y, 1e-6f);
    EXPECT_NEAR(b.hi.z, d.half_depth + mm(35), 1e-6f);  // the foot's front
}

// The back grid: 124 x 72 points on the wide screen, its shadow 0 on its
// border, and with the rim it closes the panel again.
TEST(MonitorXdr, ShadedBackClosesThePanel) {
    const PhoneDims d = display(16.0f / 9.0f);
    Mesh m;
    const engine::monitor::Finish f = engine::monitor::Finish::of(DeviceColor::silver);
    engine::shell::slab(m, {}, {f.panel, f.panel, f.edge}, d.half_w, mm(181), d.corner_r, d.half_depth, d.edge_r);
    const uint32_t c = m.indices[m.indices.size() - 3];
    m.indices.resize(m.indices.size() - 3 * (m.vertices.size() - 1 - c));
    std::vector<engine::mesh::Vec3> ring;
    for (size_t i = c + 1; i < m.vertices.size(); ++i) ring.push_back(m.vertices[i].pos);
    m.vertices.resize(c);  // the cap's vertices are no longer used
    meshcheck::Rules closed;
    closed.closed = true;
    EXPECT_FALSE(meshcheck::valid_mesh(m, closed));

    const size_t before = m.vertices.size();
    shaded_back(m, ring, d.corner_r, StandSizes::of(d.half_w), f.panel);
    EXPECT_EQ(m.vertices.size() - before, 124u * 72 + ring.size());
    EXPECT_TRUE(meshcheck::valid_mesh(m, closed));
    for (size_t i = before; i < m.vertices.size(); ++i) {
        const Vertex& v = m.vertices[i];
        const size_t g = i - before;
        const bool border = g >= 124 * 72 || g % 124 == 0 || g % 124 == 123 || g / 124 == 0 || g / 124 == 71;
        if (border) {
            EXPECT_NEAR(v.uv.x, 0.0f, 1e-6f) << g;
        }
        EXPECT_GE(v.uv.x, 0.0f);
        EXPECT_LE(v.uv.x, 1.0f);
    }
}

TEST(MonitorXdr, BackShadow) {
    const float ex = mm(300), ey = mm(170);
    // Inside the arm's footprint with no upright to see: contact -0.5 gives 0.31.
    const StandSizes no_upright{0, mm(43.5f), 0};
    EXPECT_NEAR(back_shadow(0, mm(-90), ex, ey, no_upright), 0.31f, 1e-6f);
    EXPECT_NEAR(back_shadow(mm(40), mm(-100), ex, ey, no_upright), 0.31f, 1e-6f);
    // Far from the arm the contact fades; the upright still darkens.
    const StandSizes st = StandSizes::of(mm(311));
    const float near_arm = back_shadow(0, mm(-90), ex, ey, st);
    const float far = back_shadow(mm(250), mm(150), ex, ey, st);
    EXPECT_GT(near_arm, 0.31f);
    EXPECT_LT(far, 0.05f);
    EXPECT_GE(far, 0.0f);
    EXPECT_EQ(back_shadow(ex, 0, ex, ey, st), 0.0f);  // on the border
}

TEST(MonitorXdr, FilletAndStadium) {
    Mesh m;
    const engine::shell::Surface s{3, {0.5f, 0.5f, 0.5f}, {0.58f, 0.34f}};
    fillet(m, s, mm(75), mm(-128), 1);
    fillet(m, s, mm(75), mm(-140), -1);
    EXPECT_EQ(m.vertices.size(), 2u * 12 * (4 + 3 + 3));
    EXPECT_EQ(m.indices.size(), 2u * 3 * 12 * 4);
    EXPECT_TRUE(meshcheck::valid_mesh(m));
    // Each end fans from the corner where the foot meets the face.
    int corner = 0;
    for (const Vertex& v : m.vertices) corner += v.pos.y == mm(-341.6f) && (v.pos.z == mm(-128) || v.pos.z == mm(-140));
    EXPECT_EQ(corner, 2 * 2 * 12);

    const engine::mesh::Outline st = stadium(10, mm(1.85f), mm(4.65f), 0);
    ASSERT_EQ(st.size(), 22u);
    EXPECT_NEAR(st[5].p.y, mm(4.65f), 1e-6f);   // the top of the upper half circle
    EXPECT_NEAR(st[16].p.y, -mm(4.65f), 1e-6f);
    const engine::mesh::Outline circle = stadium(8, 2, 1, 0);  // wider than high: a circle of radius b
    for (const auto& e : circle) EXPECT_NEAR(engine::mesh::length(e.p), 1.0f, 1e-6f);
}

TEST(MonitorXdr, EveryLookIsAValidMesh) {
    for (float aspect : {0.4f, 0.667f, 16.0f / 9.0f, 3.2f}) {
        for (DeviceColor c : {DeviceColor::silver, DeviceColor::black}) {
            const PhoneDims d = display(aspect);
            meshcheck::Rules r = xdr_rules();
            r.within = meshcheck::Box{{-d.half_w, mm(-350), -d.half_depth - mm(179)},
                                      {d.half_w, mm(181.3f), d.half_depth + mm(35)}};
            EXPECT_TRUE(meshcheck::valid_mesh(body(d, c, true), r)) << aspect;
        }
    }
}

}  // namespace monitor_xdr_test
