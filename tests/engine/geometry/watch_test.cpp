#include <gtest/gtest.h>

#include <cmath>

#include "engine/geometry/PhoneMesh.h"
#include "engine/geometry/Watch.h"
#include "support/MeshCheck.h"

namespace watch_test {

using namespace engine::watch;
using engine::DeviceColor;
using engine::DeviceSize;
using engine::mesh::Mesh;
using engine::mesh::PhoneDims;
using engine::mesh::Vec2;
using engine::mesh::Vec3;
using engine::mesh::Vertex;

namespace {

PhoneDims watch_dims(DeviceSize size, float aspect = 0.82f) { return PhoneDims::for_device(false, size, aspect, 0.1f); }

constexpr DeviceSize SIZES[] = {DeviceSize::watch, DeviceSize::watchUltra};

bool is_band(const Vertex& v) { return v.pbr == Vec2{0, 0.56f}; }

// Case vertices: the swept profile, before the crystal top.
size_t case_rows(DeviceSize s) { return s == DeviceSize::watch ? 25 : 23; }

}  // namespace

TEST(Watch, ScreenCounts) {
    for (DeviceSize s : SIZES) {
        const PhoneDims d = watch_dims(s);
        const Mesh m = screen(d);
        const bool ultra = s == DeviceSize::watchUltra;
        EXPECT_EQ(m.vertices.size(), ultra ? 261u : 1561u);
        EXPECT_EQ(m.indices.size(), 3u * ((ultra ? 0 : 5 * 2 * 260) + 260));
        EXPECT_EQ(m, engine::mesh::phone_screen(d));
        EXPECT_TRUE(meshcheck::valid_mesh(m));
        EXPECT_EQ(meshcheck::materials_of(m), (std::set<float>{1}));
        // The screen lies 0.0008 over the crystal's top; the watch's outer rings drop along its edge.
        const float crystal = ultra ? 0.18714286f : 0.147608683f;
        EXPECT_NEAR(d.screen_z - crystal, 0.0008f, 1e-6f);
        float lowest = 1;
        for (const Vertex& v : m.vertices) {
            lowest = std::fmin(lowest, v.pos.z);
            EXPECT_GE(v.uv.x, -1e-6f);
            EXPECT_LE(v.uv.x, 1 + 1e-6f);
        }
        if (ultra) {
            EXPECT_EQ(lowest, d.screen_z);
        } else {
            EXPECT_LT(lowest, d.screen_z - 0.005f);
        }
        // The innermost ring and the centre are flat.
        EXPECT_EQ(m.vertices.back().normal, (Vec3{0, 0, 1}));
        EXPECT_EQ(m.vertices[m.vertices.size() - 2].pos.z, d.screen_z);
    }
    // Flat watches keep the plain screen: its outline alone.
    EXPECT_EQ(engine::mesh::phone_screen(PhoneDims::for_device(true, DeviceSize::watch, 0.82f, 0.1f)).vertices.size(), 260u);
}

TEST(Watch, BandCountsAndWidths) {
    for (DeviceSize s : SIZES) {
        const PhoneDims d = watch_dims(s);
        const Mesh m = body(d, DeviceColor::silver);
        const bool ultra = s == DeviceSize::watchUltra;
        std::vector<const Vertex*> band;
        for (const Vertex& v : m.vertices)
            if (is_band(v)) band.push_back(&v);
        ASSERT_EQ(band.size(), ultra ? 15708u : 14364u);
        // Widest at the ends (0.82 W half width), narrowing towards 0.6 W.
        const float w = case_half_size(d).x;
        auto half_width = [&](size_t ring) {
            float x = 0;
            for (size_t k = 0; k < 28; ++k) x = std::fmax(x, std::fabs(band[28 * ring + k]->pos.x));
            return x;
        };
        EXPECT_NEAR(half_width(0), 0.82f * w, 1e-5f);
        EXPECT_NEAR(half_width(ultra ? 280 : 256), 0.6f * w, 1e-5f);
        EXPECT_LT(half_width(10), half_width(0));
        // The band's ends sit at the case's top and bottom, inside it.
        const BandLoop loop = BandLoop::of(d);
        EXPECT_NEAR(loop.at(loop.start).x, 0.9604348f * loop.reach, 1e-5f);
        EXPECT_NEAR(loop.at(loop.start).y, ultra ? -0.042857144f : -0.0369021744f, 1e-6f);
    }
}

TEST(Watch, LoopReach) {
    for (DeviceSize s : SIZES) {
        for (float aspect : {0.1f, 0.82f, 1.2f}) {
            const PhoneDims d = watch_dims(s, aspect);
            const std::vector<Vec3> pts = loop_reach(d);
            ASSERT_EQ(pts.size(), 34u);
            const float h = 0.6f * case_half_size(d).x;
            const BandLoop loop = BandLoop::of(d);
            for (size_t i = 0; i < 34; i += 2) {
                EXPECT_EQ(pts[i].x, h);
                EXPECT_EQ(pts[i + 1].x, -h);
                EXPECT_EQ(pts[i].y, pts[i + 1].y);
            }
            EXPECT_NEAR(pts[0].y, 0.9604348f * loop.reach, 1e-5f);  // the upper end
            EXPECT_NEAR(pts[33].y, -0.9604348f * loop.reach, 1e-5f);  // the lower end
            EXPECT_LT(pts[16].z, -0.8f);                               // behind the case
        }
    }
}

TEST(Watch, NarrowRecordingsAndCaseCorner) {
    // Below 0.3 the recording is drawn at 0.3.
    for (DeviceSize s : SIZES) {
        const PhoneDims narrow = watch_dims(s, 0.05f), held = watch_dims(s, 0.3f);
        EXPECT_EQ(narrow, held);
        EXPECT_EQ(body(narrow, DeviceColor::blue), body(held, DeviceColor::blue));
    }
    // A wide case takes the largest corner k (widened by the squircle's 1.2515):
    // the right edge's straight part ends that far below the top.
    const PhoneDims wide = watch_dims(DeviceSize::watch, 1.0f);
    const Mesh m = body(wide, DeviceColor::silver);
    const Vec2 half = case_half_size(wide);
    EXPECT_NEAR(m.vertices[0].pos.y, half.y - 1.2515f * 0.365217388f, 1e-5f);
    // The crown and its inlay stand out of the right side.
    EXPECT_NEAR(meshcheck::bounds(m).hi.x, half.x + 0.0730434805f + 0.0003f, 1e-5f);
}

TEST(Watch, GrainAndGrooves) {
    for (DeviceSize s : SIZES) {
        for (DeviceColor c : {DeviceColor::black, DeviceColor::obsidian, DeviceColor::silver}) {
            const Mesh m = body(watch_dims(s), c);
            const bool smooth = s == DeviceSize::watch && c == DeviceColor::black;
            const size_t case_end = case_rows(s) * 100 + 2 * 101;
            int grained = 0, later_grain = 0;
            for (size_t i = 0; i < m.vertices.size(); ++i) {
                const Vertex& v = m.vertices[i];
                if (i < case_end) {
                    if (v.material == 3) {
                        EXPECT_EQ(v.uv.y, smooth ? 0.0f : 0.5f);
                    }
                    grained += v.uv.y == 0.5f;
                } else {
                    later_grain += v.uv.y != 0.0f;
                }
            }
            EXPECT_EQ(grained > 0, !smooth);
            EXPECT_EQ(later_grain, 0);
        }
    }
    // Only the crown's knurled band carries uv.x 0.55, in every other pair of segments.
    const Mesh m = body(watch_dims(DeviceSize::watch), DeviceColor::silver);
    int grooves = 0;
    for (const Vertex& v : m.vertices) {
        if (v.uv.x != 0.55f) continue;
        ++grooves;
        EXPECT_GT(v.pos.x, 0.3f);  // on the right side, at the crown
        EXPECT_EQ(v.material, 3.0f);
    }
    EXPECT_EQ(grooves, 2 * 52);
}

TEST(Watch, LatheSkinOrient) {
    Mesh m;
    skin(m, 0, 1, 10);
    skin(m, 0, 3, 0);
    EXPECT_TRUE(m.indices.empty());
    const engine::shell::Surface s{3, {0.5f, 0.5f, 0.5f}, {0.5f, 0.5f}};
    // A closed cylinder about z: bottom cap, wall, top cap.
    lathe(m, engine::mesh::Affine::translation({1, 2, 3}),
          {{0, 0, {0, -1}}, {0.1f, 0, {0, -1}}, {0.1f, 0, {1, 0}}, {0.1f, 0.2f, {1, 0}}, {0.1f, 0.2f, {0, 1}}, {0, 0.2f, {0, 1}}},
          s, 0.02f);
    EXPECT_EQ(m.vertices.size(), 6u * 104);
    EXPECT_EQ(m.indices.size(), 3u * 2 * 5 * 104);
    meshcheck::Rules closed;
    closed.closed = true;
    EXPECT_TRUE(meshcheck::valid_mesh(m, closed));
    // orient turns a triangle back to its normals.
    const size_t wall = 3 * 2 * 2 * 104;  // the first triangle of the wall
    std::swap(m.indices[wall + 1], m.indices[wall + 2]);
    EXPECT_FALSE(meshcheck::valid_mesh(m));
    orient(m, 0);
    EXPECT_TRUE(meshcheck::valid_mesh(m, closed));
}

TEST(Watch, EveryLookIsAValidMesh) {
    for (DeviceSize s : SIZES) {
        // Absurd and infinite aspects are held to the watch's bound.
        for (float aspect : {0.1f, 0.82f, 1.0f, 2.0f, engine::mesh::WATCH_ASPECT_LIMIT, 1e6f, INFINITY}) {
            for (DeviceColor c : {DeviceColor::silver, DeviceColor::black, DeviceColor::orange, DeviceColor::jade}) {
                const PhoneDims d = watch_dims(s, aspect);
                const Mesh m = engine::mesh::phone_body_island(d, c, true, {0, 0, 0});
                meshcheck::Rules r;
                const Vec2 half = case_half_size(d);
                r.within = meshcheck::Box{{-half.x - 0.02f, -1.03f, -1.9f}, {half.x + 0.15f, 1.03f, 0.19f}};
                EXPECT_TRUE(meshcheck::valid_mesh(m, r)) << static_cast<int>(s) << " " << aspect;
            }
        }
    }
}

}  // namespace watch_test
