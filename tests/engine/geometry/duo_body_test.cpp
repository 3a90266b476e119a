#include <gtest/gtest.h>

#include <chrono>
#include <cmath>

#include "engine/geometry/DuoBody.h"
#include "engine/geometry/DuoParts.h"
#include "engine/geometry/PhoneDims.h"
#include "engine/geometry/PhoneMesh.h"
#include "support/MeshCheck.h"

namespace duo_body_test {

using namespace engine::duo;
using engine::DeviceColor;
using engine::mesh::Mesh;
using engine::mesh::Vec2;
using engine::mesh::Vec3;

namespace {

const FoldState OPEN = state_at(Foldcast::open, {}, 180, 0);

bool same_finish(const engine::mesh::Vertex& v, const Finish& f) {
    return v.material == f.material && v.color == f.color && v.pbr == Vec2{f.metal, f.rough} && v.uv.y == f.grain;
}

size_t count_finish(const Mesh& m, const Finish& f) {
    size_t n = 0;
    for (const auto& v : m.vertices) n += same_finish(v, f);
    return n;
}

}  // namespace

TEST(DuoBody, LeafOutlineCorners) {
    for (Leaf side : {Leaf::left, Leaf::right}) {
        const auto o = leaf_outline(side, 24, 0, 0.17826825f, 0.020373516f);
        ASSERT_EQ(o.size(), 100u);
        const float sx = side == Leaf::left ? -1.0f : 1.0f;
        float lo_x = 1e9f, hi_x = -1e9f, hi_y = -1e9f;
        for (const auto& e : o) {
            lo_x = std::fmin(lo_x, sx * e.p.x);
            hi_x = std::fmax(hi_x, sx * e.p.x);
            hi_y = std::fmax(hi_y, e.p.y);
            EXPECT_NEAR(engine::mesh::length(e.n), 1, 1e-6f);
        }
        EXPECT_NEAR(lo_x, 0, 1e-6f);
        EXPECT_NEAR(hi_x, LEAF_HALF_W, 1e-6f);
        EXPECT_NEAR(hi_y, 1, 1e-6f);
        // The outer corner's arc starts 0.2231027 below the top, the hinge corner's 0.02549745.
        const auto& outer_start = o[side == Leaf::left ? 25 : 0];
        const auto& hinge_start = o[side == Leaf::left ? 0 : 25];
        EXPECT_NEAR(std::fabs(outer_start.p.x), LEAF_HALF_W - (side == Leaf::left ? 0.2231027f : 0), 1e-6f);
        EXPECT_NEAR(outer_start.p.y, side == Leaf::left ? 1 : 1 - 0.2231027f, 1e-6f);
        EXPECT_NEAR(hinge_start.p.y, side == Leaf::left ? 1 - 0.02549745f : 1, 1e-6f);
    }
}

TEST(DuoBody, BreaksCutGapsOnlyWhereTheyFit) {
    // A square with one long edge along y = 0 from (0, 0) to (1, 0).
    engine::mesh::Outline sq{{{0, 0}, {0, -1}}, {{1, 0}, {1, 0}}, {{1, 0.04f}, {0, 1}}, {{0, 0.04f}, {-1, 0}}};
    const BrokenOutline b = with_breaks(sq, {{0.5f, 0.0005f}, {0.01f, 0}, {0.3f, 0.002f}, {0.5f, 0.02f}});
    // Only (0.5, 0.0005) qualifies: near the line, away from the ends; the 0.04 edges are too short.
    ASSERT_EQ(b.outline.size(), 8u);
    EXPECT_EQ(b.flags, (std::vector<uint8_t>{0, 0, 1, 1, 0, 0, 0, 0}));
    EXPECT_NEAR(b.outline[3].p.x - b.outline[2].p.x, 0.016977928f, 1e-6f);
    EXPECT_EQ(b.outline[2].n, (Vec2{0, -1}));
    // Breaks on one edge come out in order along it.
    const BrokenOutline two = with_breaks(sq, {{0.7f, 0}, {0.2f, 0}});
    EXPECT_LT(two.outline[1].p.x, two.outline[5].p.x);
}

TEST(DuoBody, FlatLookIsPlain) {
    const Mesh m = body(OPEN, DeviceColor::orange, true, true);
    EXPECT_EQ(meshcheck::materials_of(m), (std::set<float>{0, 1}));
    // Two slabs (18 rings of 100 + two caps of 101), the tube and its ends, two crease strips.
    EXPECT_EQ(m.vertices.size(), 2u * (18 * 100 + 2 * 101) + 18 * 49 + 2 * 50 + 2 * 98);
    EXPECT_TRUE(meshcheck::valid_mesh(m));
}

TEST(DuoBody, LogoOnlyAddsTheMirrorFinish) {
    const parts::Finishes f = parts::finishes_for(DeviceColor::jade);
    const Mesh with = body(OPEN, DeviceColor::jade, true, false);
    const Mesh without = body(OPEN, DeviceColor::jade, false, false);
    EXPECT_EQ(count_finish(without, f.mirror), 0u);
    EXPECT_EQ(count_finish(with, f.mirror), 190u);
    EXPECT_EQ(with.vertices.size(), without.vertices.size() + 190);
}

TEST(DuoBody, HardwareSitsOnItsLeaf) {
    const Mesh m = body(OPEN, DeviceColor::black, false, false);
    // Flat open: x < 0 is the left leaf. Optics and flash lie on the right leaf's back.
    int optics = 0;
    for (const auto& v : m.vertices) {
        if (v.material == 5) {
            ++optics;
            EXPECT_GT(v.pos.x, 0.6f);
            EXPECT_LT(v.pos.z, -0.08828522f + 0.04414261f);
            EXPECT_TRUE(v.pbr == (Vec2{0.4f, 0.2f}) || v.pbr == (Vec2{0.31f, 0.3f}));
        }
    }
    EXPECT_EQ(optics, 2 * 97);
    // Cover camera window: glass discs behind the left leaf.
    int cover_cam = 0;
    for (const auto& v : m.vertices)
        if (std::fabs(v.pos.z - (0.04414261f - 0.090685226f)) < 1e-6f && v.material == 1) {
            ++cover_cam;
            EXPECT_LT(v.pos.x, -1.1f);
        }
    EXPECT_EQ(cover_cam, 25);
}

TEST(DuoBody, HingeEndStripsLieFlatWhenOpen) {
    const Mesh m = body(OPEN, DeviceColor::silver, false, false);
    int strips = 0;
    for (const auto& v : m.vertices)
        if (same_finish(v, GASKET) && std::fabs(v.pos.z - (0.04414261f - 0.019173516f)) < 1e-6f &&
            std::fabs(v.pos.y) > 0.978f) {
            ++strips;
            EXPECT_NEAR(std::fabs(v.normal.z), 1, 1e-6f);
        }
    EXPECT_EQ(strips, 136);
}

TEST(DuoBody, FinishesStayInRange) {
    std::set<std::vector<float>> rows;
    for (int c = 0; c <= 12; ++c) {
        const parts::Finishes f = parts::finishes_for(static_cast<DeviceColor>(c));
        rows.insert({f.rail.color.x, f.rail.color.y, f.rail.color.z});
        for (const Finish* x : {&f.rail, &f.frosted, &f.plateau, &f.button, &f.bezel, &f.seam, &f.mirror, &f.spine})
            for (float ch : {x->color.x, x->color.y, x->color.z}) {
                EXPECT_GE(ch, 0);
                EXPECT_LE(ch, 1);
            }
    }
    EXPECT_EQ(rows.size(), 6u);
    const parts::Finishes white = parts::finishes_for(DeviceColor::white);
    EXPECT_FLOAT_EQ(white.mirror.color.x, 0.92f);  // 0.7 x 1.25 + 0.045
}

TEST(DuoBody, GapPlateAndSpineFollowTheFold) {
    // At 0 degrees the spine's walls reach 0.039049236 forward of its outer face.
    const FoldState closed = state_at(Foldcast::open, {}, 0, 0);
    const Mesh m = body(closed, DeviceColor::blue, false, false);
    const parts::Finishes f = parts::finishes_for(DeviceColor::blue);
    const engine::mesh::Affine spine = parts::frames_for(closed).spine();
    float deepest = 0;
    for (const auto& v : m.vertices)
        if (same_finish(v, f.spine) || (v.color == f.spine.color && v.uv.x == 0.35f)) {
            const Vec3 rel = v.pos - spine.origin;
            deepest = std::fmax(deepest, -engine::mesh::dot(rel, spine.az));
        }
    EXPECT_NEAR(deepest, 0.039049236f, 1e-6f);
    // The gap plate's half width never exceeds 0.06366723.
    for (float deg : {0.0f, 60.0f, 120.0f, 180.0f}) {
        const FoldState s = state_at(Foldcast::open, {}, deg, 0);
        const Mesh b = body(s, DeviceColor::blue, false, false);
        const engine::mesh::Affine st = parts::frames_for(s).state;
        int plate = 0;
        for (const auto& v : b.vertices) {
            const float y = std::fabs(engine::mesh::dot(v.pos - st.origin, st.ay));
            if (!same_finish(v, GASKET) || y < 0.98981f || y > 0.98982f) continue;
            EXPECT_LE(std::fabs(engine::mesh::dot(v.pos - st.origin, st.ax)), 0.06366723f + 1e-6f);
            ++plate;
        }
        EXPECT_EQ(plate, 8) << deg;
    }
}

TEST(DuoBody, EntryPointsHandOverTheOpenPhone) {
    const engine::mesh::PhoneDims dims = engine::mesh::PhoneDims::for_device(false, engine::DeviceSize::duo, 0.5f, 0.1f);
    EXPECT_EQ(engine::mesh::phone_body_island(dims, DeviceColor::glacier, true, {0, 0, 0}),
              body(OPEN, DeviceColor::glacier, true, false));
    EXPECT_EQ(engine::mesh::phone_body_island(
                  engine::mesh::PhoneDims::for_device(true, engine::DeviceSize::duo, 0.5f, 0.1f),
                  DeviceColor::glacier, true, {0, 0, 0}),
              body(OPEN, DeviceColor::glacier, true, true));
}

// Every fold angle (every 4 degrees, plus the edges of the displays' awake band
// and of the flat-screen threshold), pose, look and logo: a valid mesh that stays
// near the posed phone's box.
TEST(DuoBody, SweepOfFoldStates) {
    std::vector<float> angles{0.01f, 70, 72.5f, 75, 179.99f};
    for (int deg = 0; deg <= 180; deg += 4) angles.push_back(static_cast<float>(deg));
    int built = 0;
    for (int p = 0; p < 7; ++p) {
        for (float angle : angles) {
            const FoldState s = state_at(static_cast<Foldcast>(p), {}, angle, 0);
            // Hardware stands at most 0.07 proud of the leaves' box.
            const Vec3 margin{0.07f, 0.07f, 0.07f};
            meshcheck::Rules rules;
            rules.within = meshcheck::Box{-s.half - margin, s.half + margin};
            for (bool flat : {false, true}) {
                for (bool logo : {false, true}) {
                    ASSERT_TRUE(meshcheck::valid_mesh(body(s, DeviceColor::silver, logo, flat), rules))
                        << "pose " << p << " angle " << angle << " flat " << flat << " logo " << logo;
                    ++built;
                }
            }
        }
    }
    EXPECT_EQ(built, 7 * 51 * 4);
}

}  // namespace duo_body_test
