#include <gtest/gtest.h>

#include <cmath>

#include "engine/geometry/HardwareBuilder.h"
#include "support/MeshCheck.h"

namespace hardware_builder_test {

using namespace engine::hardware;
using engine::mesh::Mesh;
using engine::mesh::Outline;

namespace {

const Finish METAL{1, 0.3f, 3, {0.5f, 0.5f, 0.5f}, -0.5f};

// Area of the triangles seen from +z (counter-clockwise counts positive).
float area_z(const Mesh& m) {
    float a = 0;
    for (size_t t = 0; t + 2 < m.indices.size(); t += 3) {
        const auto& p0 = m.vertices[m.indices[t]].pos;
        const auto& p1 = m.vertices[m.indices[t + 1]].pos;
        const auto& p2 = m.vertices[m.indices[t + 2]].pos;
        a += engine::mesh::cross(Vec2{p1.x - p0.x, p1.y - p0.y}, Vec2{p2.x - p0.x, p2.y - p0.y}) / 2;
    }
    return a;
}

std::vector<Vec2> square(float cx, float half) {
    return {{cx + half, -half}, {cx + half, half}, {cx - half, half}, {cx - half, -half}};
}

}  // namespace

TEST(HardwareBuilder, VertexThroughPlacementAndFinish) {
    Builder b;
    b.place = {{2, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 1, 1}};
    b.shadow = 0.3f;
    const uint32_t i = b.vert({1, 2, 3}, {1, 0, 0}, METAL);
    const auto& v = b.mesh.vertices[i];
    EXPECT_EQ(v.pos, (Vec3{3, 3, 4}));
    EXPECT_EQ(v.normal, (Vec3{1, 0, 0}));
    EXPECT_EQ(v.uv, (Vec2{0.3f, -0.5f}));
    EXPECT_EQ(v.pbr, (Vec2{1, 0.3f}));
    EXPECT_EQ(v.color, METAL.color);
    // Under the plateau's cover glass a material 3 finish reads 4; others stay.
    b.glass = true;
    for (float mat : {3.0f, 5.0f, 5.1f, 7.0f}) {
        Finish f = METAL;
        f.material = mat;
        EXPECT_EQ(b.mesh.vertices[b.vert({}, {0, 0, 1}, f)].material, mat == 3 ? 4.0f : mat);
    }
}

TEST(HardwareBuilder, SweepSkipsRepeatedProfilePoints) {
    const Outline o = engine::mesh::outline(4, 0.5f, 0.5f, 0.1f);
    Builder once, twice, none;
    once.sweep(o, {{0, 0}, {0, 1}, {-0.2f, 1.2f}}, METAL);
    twice.sweep(o, {{0, 0}, {0, 1}, {0, 1}, {-0.2f, 1.2f}}, METAL);
    none.sweep(o, {{0, 0}, {0, 0}, {0, 0}}, METAL);
    EXPECT_EQ(once.mesh, twice.mesh);
    EXPECT_TRUE(none.mesh.vertices.empty());
    EXPECT_TRUE(meshcheck::valid_mesh(once.mesh));
}

TEST(HardwareBuilder, SweepSmoothsGentleBendsOnly) {
    const Outline o = engine::mesh::outline(2, 1, 1, 0.2f);
    for (float bend : {30.0f, 60.0f}) {
        const float a = engine::mesh::to_radians(bend);
        Builder b;
        // A wall rising straight, then leaning inwards by `bend`.
        b.sweep(o, {{0, 0}, {0, 1}, {-std::sin(a), 1 + std::cos(a)}}, METAL);
        const size_t n = o.size();
        const Vec3 end_first = b.mesh.vertices[n].normal;       // first band's end ring, entry 0
        const Vec3 start_second = b.mesh.vertices[2 * n].normal;  // second band's start ring, entry 0
        if (bend == 30.0f) EXPECT_EQ(end_first, start_second);
        else EXPECT_NE(end_first, start_second);
    }
}

TEST(HardwareBuilder, PadRoundsWithAtMostItsHeight) {
    const Outline o = engine::mesh::outline(4, 0.3f, 0.2f, 0.05f);
    Builder tall, low;
    tall.pad(o, METAL, 0.01f, 0.004f);
    low.pad(o, METAL, 0.004f, 0.01f);
    const size_t ring = o.size();
    // 13 profile segments with a straight side; 12 when the radius exceeds the height.
    EXPECT_EQ(tall.mesh.vertices.size(), 13 * 2 * ring + ring);
    EXPECT_EQ(low.mesh.vertices.size(), 12 * 2 * ring + ring);
    EXPECT_NEAR(meshcheck::bounds(low.mesh).hi.z, 0.004f, 1e-7f);
    EXPECT_TRUE(meshcheck::valid_mesh(tall.mesh));
    EXPECT_TRUE(meshcheck::valid_mesh(low.mesh));
}

TEST(HardwareBuilder, SkirtFadesAndRestoresShadow) {
    Builder b;
    b.shadow = 0.11f;
    const Outline o = engine::mesh::outline(4, 0.3f, 0.3f, 0.1f);
    b.skirt(o, METAL, 0.02f, 0.5f);
    EXPECT_EQ(b.shadow, 0.11f);
    ASSERT_EQ(b.mesh.vertices.size(), 5 * o.size());
    const float want[5] = {0.5f, 0.275f, 0.11f, 0.03f, 0};
    for (int r = 0; r < 5; ++r) EXPECT_FLOAT_EQ(b.mesh.vertices[r * o.size()].uv.x, want[r]);
    EXPECT_TRUE(meshcheck::valid_mesh(b.mesh));
}

TEST(HardwareBuilder, LeavesOpeningsOnlyInStraightWalls) {
    const Outline o = engine::mesh::outline(2, 1, 1, 0.2f);  // 12 entries; 2->3 is the top wall
    const std::vector<ProfileRow> rows{{-0.1f, -1, 0, -1}, {0, -0.9f, 1, 0}, {0, 0.9f, 1, 0}, {-0.1f, 1, 0, 1}};
    Builder all, open;
    all.sweep_leaving_normals(o, rows, METAL);
    open.sweep_leaving_normals(o, rows, METAL, {2, 5, 8}, 2);
    EXPECT_EQ(all.mesh.indices.size() - open.mesh.indices.size(), 2u * 6);
    EXPECT_EQ(all.mesh.vertices.size(), open.mesh.vertices.size());
}

TEST(HardwareBuilder, PanelCoversTheRectangleLessItsHoles) {
    Builder b;
    const std::vector<PanelHole> holes{{-0.5f, square(-0.5f, 0.1f)}, {0.4f, square(0.4f, 0.2f)}};
    b.panel_with_holes(holes, METAL, -1, -0.5f, 1, 0.5f);
    EXPECT_NEAR(area_z(b.mesh), 2.0f * 1.0f - 0.04f - 0.16f, 1e-5f);
    EXPECT_TRUE(meshcheck::valid_mesh(b.mesh));
}

TEST(HardwareBuilder, CapAndFill) {
    Builder b;
    const Outline o = engine::mesh::outline(6, 0.4f, 0.3f, 0.1f);
    b.cap_facing(o, {0, 0, -1}, METAL, 0, 0.2f);
    // A convex cap: its outline alone, covered by compact triangles.
    EXPECT_EQ(b.mesh.vertices.size(), o.size());
    EXPECT_EQ(b.mesh.indices.size(), 3 * (o.size() - 2));
    EXPECT_TRUE(meshcheck::valid_mesh(b.mesh));
    float outline_area = 0;  // the shoelace sum over the outline
    for (size_t i = 0; i < o.size(); ++i) {
        const auto p = o[i].p, q = o[(i + 1) % o.size()].p;
        outline_area += 0.5f * (p.x * q.y - q.x * p.y);
    }
    EXPECT_NEAR(std::fabs(area_z(b.mesh)), std::fabs(outline_area), 1e-6f);
    Builder f;
    f.fill({{0, 0}, {1, 0}, {1, 1}, {0.5f, 0.4f}, {0, 1}}, 0.1f, METAL);
    EXPECT_NEAR(area_z(f.mesh), 1.0f - 0.3f, 1e-6f);
}

}  // namespace hardware_builder_test
