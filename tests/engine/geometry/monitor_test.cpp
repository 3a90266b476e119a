#include <gtest/gtest.h>

#include <cmath>

#include "engine/geometry/Monitor.h"
#include "support/MeshCheck.h"

namespace monitor_test {

using namespace engine::monitor;
using engine::DeviceColor;
using engine::DeviceSize;
using engine::mesh::Mesh;
using engine::mesh::PhoneDims;
using engine::mesh::Vec3;
using engine::mesh::Vertex;

namespace {

PhoneDims display(float aspect) { return PhoneDims::for_device(false, DeviceSize::monitor, aspect, 0.1f); }

// Vertices of one slab: its outline points by corner radius, rows by edge radius.
size_t slab_size(float corner, float edge, float hw = 1, float hh = 1) {
    const float r = std::fmax(std::fmin(std::fmin(corner, hw), hh), edge + 0.0001f);
    const size_t n = r > 0.02f ? 44 : 20, rows = edge > 0.004f ? 10 : 4;
    return n * rows + 2 * (n + 1);
}

struct Pieces {
    size_t strip, hinge, neck, foot;  // first vertex of each
};

Pieces pieces(const PhoneDims& d) {
    Pieces p{};
    p.strip = slab_size(d.corner_r, d.edge_r) + slab_size(std::fmax(d.corner_r - mm(1.6f), mm(0.8f)), mm(0.35f)) + 21 + 17;
    p.hinge = p.strip + slab_size(mm(0.8f), mm(0.2f));
    p.neck = p.hinge + slab_size(mm(4), mm(1.5f));
    p.foot = p.neck + 512;
    return p;
}

float reach_x(const Mesh& m, size_t from, size_t to) {
    float x = 0;
    for (size_t i = from; i < to; ++i) x = std::fmax(x, std::fabs(m.vertices[i].pos.x));
    return x;
}

// The neck's hole: the mean of its wall vertices (the third quad of each step) and their distance from it.
std::pair<Vec3, float> neck_hole(const Mesh& m, size_t neck) {
    Vec3 sum;
    for (size_t k = 0; k < 32; ++k)
        for (size_t v = 8; v < 12; ++v) sum = sum + m.vertices[neck + 16 * k + v].pos;
    const Vec3 centre = sum * (1.0f / 128.0f);
    float r = 0;
    for (size_t k = 0; k < 32; ++k) {
        // Wall vertex 8 lies on the back face of the plate; take its offset within the plate's plane.
        const Vertex& wall = m.vertices[neck + 16 * k + 9];
        const Vertex& back = m.vertices[neck + 16 * k + 8];
        r = std::fmax(r, engine::mesh::length((wall.pos + back.pos) * 0.5f - centre));
    }
    return {centre, r};
}

}  // namespace

// The stand's widths follow the screen: the Part's three measures.
TEST(Monitor, StandWidthsFollowTheScreen) {
    struct Case {
        float aspect, half_w_mm, strip_mm, foot_mm, neck_mm, hole_mm;
    };
    const Case cases[] = {
        {16.0f / 9.0f, 311.67f, 130, 106, 62, 16},
        {4.0f / 3.0f, 237.0f, 0.42f * 237.0f, 99.54f, 62, 16},
        {0.1f, 80.2f, 0.42f * 80.2f, 33.68f, 22.9f, 14.89f},  // held at 0.4
    };
    for (const Case& c : cases) {
        const PhoneDims d = display(c.aspect);
        EXPECT_NEAR(d.half_w, mm(c.half_w_mm), mm(0.01f));
        const Mesh m = body(d, DeviceColor::silver);
        ASSERT_EQ(m.vertices.size(), pieces(d).foot + slab_size(mm(7.5f), mm(1.2f)) + slab_size(mm(5), mm(0.5f)));
        const Pieces p = pieces(d);
        EXPECT_NEAR(reach_x(m, p.strip, p.hinge), std::fmin(0.42f * d.half_w, mm(130)), 1e-6f) << c.aspect;
        EXPECT_NEAR(reach_x(m, p.hinge, p.neck), 0.88f * mm(c.neck_mm), mm(0.01f)) << c.aspect;
        EXPECT_NEAR(reach_x(m, p.neck, p.foot), mm(c.neck_mm), mm(0.01f)) << c.aspect;
        EXPECT_NEAR(reach_x(m, p.foot, m.vertices.size()), mm(c.foot_mm), mm(0.01f)) << c.aspect;
        EXPECT_NEAR(neck_hole(m, p.neck).second, mm(c.hole_mm), mm(0.01f)) << c.aspect;
        // The neck's straight-up and sideways directions end on the rectangle's edges.
        EXPECT_NEAR(m.vertices[p.neck + 1].pos.x, mm(c.neck_mm), mm(0.01f));          // k = 0: o_0
        EXPECT_NEAR(m.vertices[p.neck + 16 * 16 + 1].pos.x, -mm(c.neck_mm), mm(0.01f));  // k = 16
        EXPECT_NEAR(m.vertices[p.neck + 16 * 8 + 1].pos.x, 0.0f, 1e-6f);               // k = 8: top edge
    }
}

TEST(Monitor, HeightsAndCentre) {
    const PhoneDims d = display(16.0f / 9.0f);
    const Mesh m = body(d, DeviceColor::silver);
    const meshcheck::Box b = meshcheck::bounds(m);
    EXPECT_NEAR(b.lo.y, mm(-297), 1e-6f);
    EXPECT_NEAR(b.hi.y, mm(181), 1e-6f);
    EXPECT_NEAR((b.lo.y + b.hi.y) / 2.0f, d.centre_y, 1e-6f);
    EXPECT_NEAR(b.hi.x, d.half_w, 1e-6f);
    EXPECT_NEAR(b.lo.z, -(mm(40) + mm(84)), 1e-6f);  // the foot's back
    EXPECT_NEAR(b.hi.z, mm(44), 1e-6f);              // and its front
}

TEST(Monitor, FinishesAndGrain) {
    const PhoneDims d = display(1.5f);
    const Mesh dark = body(d, DeviceColor::obsidian);
    const Mesh black = body(d, DeviceColor::black);
    EXPECT_EQ(dark, black);
    for (DeviceColor c : {DeviceColor::silver, DeviceColor::blue, DeviceColor::white}) {
        const Mesh light = body(d, c);
        ASSERT_EQ(light.vertices.size(), dark.vertices.size());
        for (size_t i = 0; i < light.vertices.size(); ++i) {
            const Vertex &a = light.vertices[i], &b = dark.vertices[i];
            const bool metal = a.material == 3 && a.pbr.x > 0.4f;
            EXPECT_EQ(a.uv.y, metal ? 0.5f : 0.0f);
            EXPECT_EQ(a.pos, b.pos);
            if (!metal) {
                EXPECT_EQ(a.color, b.color);  // glass, camera, strip and pad are shared
            } else {
                EXPECT_GT(a.color.x, 0.5f);
                EXPECT_LT(b.color.x, 0.2f);
            }
        }
    }
    EXPECT_EQ(meshcheck::materials_of(dark), (std::set<float>{1, 3, 7}));
}

TEST(Monitor, DiscAndNeck) {
    Mesh disc;
    push_disc(disc, {1, 2, 3}, 20, {7, {0, 0, 0}, {0, 0}}, 0.5f);
    ASSERT_EQ(disc.vertices.size(), 21u);
    EXPECT_EQ(disc.indices.size(), 60u);
    EXPECT_EQ(disc.vertices[1].pos, (Vec3{1.5f, 2, 3}));
    EXPECT_EQ(std::vector<uint32_t>(disc.indices.end() - 3, disc.indices.end()), (std::vector<uint32_t>{0, 20, 1}));
    EXPECT_TRUE(meshcheck::valid_mesh(disc));
    Mesh two;
    push_disc(two, {}, 2, {7, {0, 0, 0}, {0, 0}}, 0.5f);  // the least: two flat triangles
    EXPECT_EQ(two.vertices.size(), 3u);
    EXPECT_EQ(two.indices, (std::vector<uint32_t>{0, 1, 2, 0, 2, 1}));

    Mesh neck;
    const Surface face{3, {1, 0, 0}, {0.5f, 0.5f}}, edge{3, {0, 1, 0}, {0.5f, 0.5f}};
    push_holed_neck(neck, mm(8.4f), mm(62), face, edge);
    EXPECT_EQ(neck.vertices.size(), 512u);
    EXPECT_EQ(neck.indices.size(), 3u * 256);
    // A plate with a hole through it: closed all round.
    meshcheck::Rules closed;
    closed.closed = true;
    EXPECT_TRUE(meshcheck::valid_mesh(neck, closed));
    // From its lower end on the foot's rear to its upper end in the hinge block.
    const meshcheck::Box b = meshcheck::bounds(neck);
    EXPECT_NEAR(b.lo.y, mm(-293.2f), mm(4));
    EXPECT_NEAR(b.hi.y, mm(-22), mm(4));
}

TEST(Monitor, EveryAspectIsAValidMesh) {
    for (float aspect : {0.4f, 0.75f, 1.0f, 16.0f / 9.0f, 3.2f}) {
        const PhoneDims d = display(aspect);
        const Mesh m = body(d, DeviceColor::silver);
        meshcheck::Rules r;
        r.within = meshcheck::Box{{-d.half_w, mm(-297), mm(-124)}, {d.half_w, mm(181), mm(44)}};
        EXPECT_TRUE(meshcheck::valid_mesh(m, r)) << aspect;
    }
}

}  // namespace monitor_test
