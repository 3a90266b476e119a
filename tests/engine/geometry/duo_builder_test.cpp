#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "engine/geometry/DuoBody.h"
#include "engine/geometry/DuoBuilder.h"
#include "support/MeshCheck.h"

namespace duo_builder_test {

using namespace engine::duo;
using engine::mesh::Outline;

namespace {
const Finish SIDE{1, 0.3f, 3, {0.3f, 0.3f, 0.3f}, 0};
}

TEST(DuoBuilder, SlabEdgeRadiusFitsItsThickness) {
    Builder b;
    const Outline o = engine::mesh::outline(4, 0.1f, 0.2f, 0.03f);
    b.slab(o, SIDE, SIDE, SIDE, 0, 0.004f, 0.01f);
    EXPECT_EQ(b.mesh.vertices.size(), 18 * o.size() + 2 * (o.size() + 1));
    // The top cap's rim is the outline inset by the reduced radius 0.00184.
    const auto& rim = b.mesh.vertices[18 * o.size() + 1];
    EXPECT_NEAR(rim.pos.x, o[0].p.x - 0.00184f, 1e-7f);
    EXPECT_TRUE(meshcheck::valid_mesh(b.mesh));
}

TEST(DuoBuilder, BrushedSlabLosesStreaksNearTheFaces) {
    Finish brushed = SIDE;
    brushed.grain = -0.4f;
    Builder b;
    const Outline o = engine::mesh::outline(4, 0.1f, 0.2f, 0.03f);
    b.slab(o, brushed, SIDE, SIDE, 0, 0.02f, 0.005f);
    int streaked = 0, plain = 0;
    for (size_t i = 0; i < 18 * o.size(); ++i) {
        const auto& v = b.mesh.vertices[i];
        if (std::fabs(v.normal.z) > 0.92f) {
            EXPECT_EQ(v.uv.y, 0);
            EXPECT_EQ(v.pbr, (Vec2{0.96f, 0.22f}));
            ++plain;
        } else {
            EXPECT_EQ(v.uv.y, -0.4f);
            ++streaked;
        }
    }
    EXPECT_GT(plain, 0);
    EXPECT_GT(streaked, 0);
}

TEST(DuoBuilder, BorderNarrowsTowardsTheHinge) {
    const Outline o = leaf_outline(Leaf::left, 24, 0, 0.17826825f, 0.020373516f);
    Builder b;
    b.band(o, 1);
    const size_t n = o.size();
    for (size_t i = 0; i < n; ++i) {
        const float w = engine::mesh::length(b.mesh.vertices[i].pos - b.mesh.vertices[n + i].pos);
        const float narrow = 1 - std::fmax(o[i].n.x, 0.0f);
        EXPECT_NEAR(w, 0.02207131f * narrow * narrow, 1e-7f);
    }
    // Seen from the right leaf (side -1) the same outline never faces the hinge on its left edge.
    Builder c;
    c.band(o, -1);
    for (size_t i = 0; i < n; ++i) {
        if (o[i].n.x >= 0) {
            EXPECT_NEAR(engine::mesh::length(c.mesh.vertices[i].pos - c.mesh.vertices[n + i].pos), 0.02207131f, 1e-7f);
        }
    }
    EXPECT_TRUE(meshcheck::valid_mesh(b.mesh));
}

TEST(DuoBuilder, ShellCounts) {
    const Outline o = leaf_outline(Leaf::right, 24, 0, 0.17826825f, 0.020373516f);
    Builder b;
    const Outline front = b.shell(o, std::vector<uint8_t>(o.size(), 0), SIDE, SIDE, SIDE);
    const size_t n = o.size();
    EXPECT_EQ(b.mesh.vertices.size(), 27 * n + n + 1);
    // Rows 17/18 and 19/20 repeat a position: 24 bands of quads plus the back fan.
    EXPECT_EQ(b.mesh.indices.size(), 3 * (24 * 2 * n + n));
    ASSERT_EQ(front.size(), n);
    EXPECT_NEAR(engine::mesh::length(front[0].p - o[0].p), 0.018675722f, 1e-7f);
    EXPECT_TRUE(meshcheck::valid_mesh(b.mesh));
}

TEST(DuoBuilder, DiscsRingsAndBadIndices) {
    Builder b;
    b.disc({0, 0, -1}, 12, SIDE, 0.1f, 0.2f, 0.05f, 0.3f);
    b.annulus(16, SIDE, 0, 0, 0.1f, 0.2f, 0);
    EXPECT_EQ(b.mesh.vertices.size(), 13u + 32u);
    EXPECT_EQ(b.mesh.indices.size(), 3u * (12 + 32));
    EXPECT_TRUE(meshcheck::valid_mesh(b.mesh));
    EXPECT_THROW(b.tri(0, 1, 1000), std::out_of_range);
}

}  // namespace duo_builder_test
