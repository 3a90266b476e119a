// The stage primitives: their vertex and triangle counts, placement, winding
// towards their normals, and the degenerate cases.
#include <gtest/gtest.h>

#include <cmath>

#include "StageCheck.h"
#include "engine/stage/Primitives.h"
#include "engine/stage/Slab.h"

namespace primitives_test {

namespace {

using namespace engine::stage;
using engine::mesh::Mesh;
using engine::mesh::Vec3;

const StagePaint PAINT = paint(STAGE_METAL);

// A turn about z by 30 degrees, moved to (1, 2, 3).
Affine turned() {
    const float c = std::cos(0.5235988f), s = std::sin(0.5235988f);
    return {{c, s, 0}, {-s, c, 0}, {0, 0, 1}, {1, 2, 3}};
}

TEST(StagePrimitives, QuadAndBox) {
    Mesh m;
    push_quad(m, {0, 0, 0}, {2, 0, 0}, {2, 1, 0}, {0, 1, 0}, {0, 0, 5}, PAINT);
    EXPECT_EQ(m.vertices.size(), 4u);
    EXPECT_EQ(m.indices, (std::vector<uint32_t>{0, 1, 2, 0, 2, 3}));
    EXPECT_EQ(m.vertices[2].normal, (Vec3{0, 0, 1}));
    EXPECT_EQ(m.vertices[2].material, STAGE_METAL);

    Mesh box;
    push_box(box, {1, 2, 3}, turned(), PAINT);
    EXPECT_EQ(box.vertices.size(), 24u);
    EXPECT_EQ(box.indices.size(), 36u);
    EXPECT_TRUE(meshcheck::valid_mesh(box, stagecheck::rules()));
    EXPECT_TRUE(stagecheck::closed(box));
    const meshcheck::Box b = meshcheck::bounds(box);
    EXPECT_NEAR(b.lo.z, 0.0f, 1e-6f);
    EXPECT_NEAR(b.hi.z, 6.0f, 1e-6f);
    // The +z face comes as (-1,-1), (1,-1), (1,1), (-1,1) of the half extents.
    Mesh plain;
    push_box(plain, {1, 2, 3}, Affine{}, PAINT);
    EXPECT_EQ(plain.vertices[16].pos, (Vec3{-1, -2, 3}));
    EXPECT_EQ(plain.vertices[18].pos, (Vec3{1, 2, 3}));
}

TEST(StagePrimitives, DiscAndCylinderCounts) {
    Mesh disc;
    disc.vertices.resize(3);  // indices count from what the mesh already holds
    push_disc_xz(disc, {0, 1, 0}, 24, PAINT, 0.5f);
    EXPECT_EQ(disc.vertices.size(), 3u + 25u);
    EXPECT_EQ(disc.indices.size(), 24u * 3);
    EXPECT_EQ(*std::min_element(disc.indices.begin(), disc.indices.end()), 3u);
    disc.vertices.erase(disc.vertices.begin(), disc.vertices.begin() + 3);
    for (uint32_t& i : disc.indices) i -= 3;
    EXPECT_TRUE(meshcheck::valid_mesh(disc, stagecheck::rules()));

    for (uint32_t n : {3u, 16u, 36u}) {
        Mesh cyl;
        push_cylinder_xf(cyl, turned(), n, PAINT, 0.5f, 2);
        EXPECT_EQ(cyl.vertices.size(), 4 * n + 2);
        EXPECT_EQ(cyl.indices.size(), 4 * n * 3);
        EXPECT_TRUE(meshcheck::valid_mesh(cyl, stagecheck::rules()));
        EXPECT_TRUE(stagecheck::closed(cyl));
    }
}

TEST(StagePrimitives, StrutRunsBetweenItsEnds) {
    Mesh none;
    push_strut(none, {1, 1, 1}, {1, 1, 1.000001f}, 8, PAINT, 0.1f);
    EXPECT_TRUE(none.vertices.empty());
    EXPECT_TRUE(none.indices.empty());
    // Upright (axes built from world x) and slanted (from world y).
    for (const Vec3 b : {Vec3{0, 3, 0}, Vec3{2, 1, -1}}) {
        Mesh m;
        push_strut(m, {0, 0, 0}, b, 12, PAINT, 0.05f);
        EXPECT_EQ(m.vertices.size(), 50u);
        EXPECT_TRUE(meshcheck::valid_mesh(m, stagecheck::rules()));
        // Cap centres sit on the two ends.
        EXPECT_NEAR(engine::mesh::length(m.vertices[24].pos - b), 0.0f, 1e-5f);
        EXPECT_NEAR(engine::mesh::length(m.vertices[37].pos), 0.0f, 1e-5f);
    }
}

TEST(StagePrimitives, CableCurveRings) {
    const Vec3 two[] = {{0, 1, 0}, {0, 0, -1}};
    Mesh m;
    push_cable_curve(m, two, PAINT, 0.01f);
    EXPECT_EQ(m.vertices.size(), 5u * 12);
    EXPECT_EQ(m.indices.size(), 4u * 12 * 6);
    EXPECT_TRUE(meshcheck::valid_mesh(m, stagecheck::rules()));
    // The last ring is centred on the last point, at the cable's radius.
    for (size_t i = m.vertices.size() - 12; i < m.vertices.size(); ++i)
        EXPECT_NEAR(engine::mesh::length(m.vertices[i].pos - two[1]), 0.01f, 1e-6f);

    const Vec3 seven[] = {{0, 0.78f, -0.05f}, {0, 0.56f, -0.14f}, {0, 0.36f, -0.22f}, {0, 0.16f, -0.4f},
                          {0, 0.028f, -0.64f}, {0, 0.013f, -1.1f}, {0, 0.013f, -3.76f}};
    Mesh long_cable;
    push_cable_curve(long_cable, seven, PAINT, 0.0125f);
    EXPECT_EQ(long_cable.vertices.size(), (6u * 7 - 7) * 12);
    EXPECT_TRUE(meshcheck::valid_mesh(long_cable, stagecheck::rules()));

    Mesh one;
    push_cable_curve(one, std::span<const Vec3>(two, 1), PAINT, 0.01f);
    EXPECT_TRUE(one.vertices.empty());
}

TEST(StagePrimitives, LatheFacesOutInEitherHandedFrame) {
    const LatheRing rings[] = {{0.1f, 0, 1, 0}, {0.2f, 0.1f, 1, 0}, {0.15f, 0.3f, 1, 0.2f}};
    for (const bool mirrored : {false, true}) {
        LatheFrame f{{1, 0, 0}};
        if (mirrored) std::swap(f.ucos, f.usin);
        Mesh m;
        push_lathe(m, f, rings, 20, PAINT);
        EXPECT_EQ(m.vertices.size(), 60u);
        EXPECT_EQ(m.indices.size(), 2u * 20 * 6);
        EXPECT_TRUE(meshcheck::valid_mesh(m, stagecheck::rules())) << mirrored;
    }
}

TEST(StagePrimitives, SlabIsAClosedRoundedBlock) {
    struct Case {
        float a, b, r, t, e;
    };
    for (const Case& c : {Case{13, 3.05f, 0.04f, 0.13f, 0.022f}, Case{0.236f, 0.226f, 0.026f, 0.0018f, 0.0008f},
                          Case{0.3f, 0.2f, 0.5f, 0.1f, 1}, Case{0.5f, 0.5f, 0, 0.05f, 0}}) {
        Mesh m;
        slab(m, flat_at({1, 2, 3}), PAINT, c.a, c.b, c.r, c.t, c.e);
        EXPECT_TRUE(meshcheck::valid_mesh(m, stagecheck::rules())) << c.a;
        if (c.e > 0) {
            EXPECT_TRUE(stagecheck::closed(m)) << c.a;
        }
        const meshcheck::Box box = meshcheck::bounds(m);
        EXPECT_NEAR(box.hi.x - 1, c.a, 1e-5f);
        EXPECT_NEAR(box.lo.z - 3, -c.b, 1e-5f);
        EXPECT_NEAR(box.hi.y - 2, c.t, 1e-5f);
    }
}

}  // namespace

}  // namespace primitives_test
