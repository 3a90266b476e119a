#include <gtest/gtest.h>

#include "engine/geometry/PhoneMesh.h"
#include "engine/render/GpuMesh.h"
#include "engine/render/HiddenBody.h"

namespace hidden_body_test {

using engine::GpuMesh;
using engine::mesh::Mesh;
using engine::mesh::Vec3;
using engine::render::hidden_chunks;

namespace {

Mesh square(float z, float half) {
    Mesh m;
    for (auto [x, y] : {std::pair{-half, -half}, {half, -half}, {half, half}, {-half, half}}) {
        engine::mesh::Vertex v;
        v.pos = {x, y, z};
        m.vertices.push_back(v);
    }
    m.indices = {0, 1, 2, 0, 2, 3};
    return m;
}

GpuMesh screen_of(const Mesh& m) {
    GpuMesh g;
    g.flat = engine::flat_outline(m);
    for (const auto& v : m.vertices) g.fixed.add(v.pos);
    return g;
}

GpuMesh body_of(std::initializer_list<std::pair<Vec3, Vec3>> boxes) {
    GpuMesh g;
    uint32_t first = 0;
    for (const auto& [lo, hi] : boxes) {
        GpuMesh::Chunk c{first, 3, {}};
        c.box.add(lo);
        c.box.add(hi);
        g.chunks.push_back(c);
        first += 3;
    }
    return g;
}

}  // namespace

TEST(HiddenBody, FlatOutlineOnlyOfPlaneConvexCovers) {
    ASSERT_TRUE(engine::flat_outline(square(0.1f, 1)));
    EXPECT_EQ(engine::flat_outline(square(0.1f, 1))->outline.size(), 4u);
    EXPECT_FLOAT_EQ(engine::flat_outline(square(0.1f, 1))->z, 0.1f);
    Mesh tilted = square(0.1f, 1);
    tilted.vertices[2].pos.z = 0.2f;
    EXPECT_FALSE(engine::flat_outline(tilted));
    Mesh half = square(0.1f, 1);
    half.indices.resize(3);  // one triangle leaves half the hull open
    EXPECT_FALSE(engine::flat_outline(half));
    // The phone's own screen qualifies.
    const auto phone = engine::mesh::phone_screen(
        engine::mesh::PhoneDims::for_device(false, engine::DeviceSize::pro, 0.46f, 0.15f));
    EXPECT_TRUE(engine::flat_outline(phone));
}

TEST(HiddenBody, OnlyWhatTheScreenCoversFromTheEye) {
    const GpuMesh screen = screen_of(square(0.1f, 1));
    const GpuMesh body = body_of({
        {{-0.2f, -0.2f, -0.3f}, {0.2f, 0.2f, -0.1f}},  // well behind the middle
        {{0.8f, 0.8f, -0.3f}, {1.2f, 1.2f, -0.1f}},    // reaching past the outline
        {{-0.2f, -0.2f, 0.0f}, {0.2f, 0.2f, 0.2f}},    // through the screen's plane
    });
    EXPECT_EQ(hidden_chunks(body, screen, {0, 0, 5}), (std::vector<bool>{true, false, false}));
    // From the side the middle piece shows past the screen's edge.
    EXPECT_EQ(hidden_chunks(body, screen, {30, 0, 1}), (std::vector<bool>{false, false, false}));
    // Behind the screen, or without a flat screen, nothing is hidden.
    EXPECT_TRUE(hidden_chunks(body, screen, {0, 0, -5}).empty());
    EXPECT_TRUE(hidden_chunks(body, GpuMesh{}, {0, 0, 5}).empty());
}

}  // namespace hidden_body_test
