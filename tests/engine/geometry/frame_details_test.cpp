#include <gtest/gtest.h>

#include <cmath>

#include "engine/geometry/FrameDetails.h"
#include "support/MeshCheck.h"

namespace frame_details_test {

using namespace engine::hardware;
using engine::DeviceSize;
using engine::mesh::PhoneDims;

namespace {

float tri_area(const std::vector<Vec2>& p, const std::array<uint32_t, 3>& t) {
    return engine::mesh::cross(p[t[1]] - p[t[0]], p[t[2]] - p[t[0]]) / 2;
}

}  // namespace

TEST(Ears, SquareBothWindings) {
    const std::vector<Vec2> ccw{{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    const std::vector<Vec2> cw{{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    for (const auto* poly : {&ccw, &cw}) {
        const auto tris = ears(*poly);
        ASSERT_EQ(tris.size(), 2u);
        float total = 0;
        for (const auto& t : tris) {
            const float a = tri_area(*poly, t);
            EXPECT_EQ(a > 0, poly == &ccw);  // every triangle winds with the polygon
            total += a;
        }
        EXPECT_FLOAT_EQ(std::fabs(total), 1);
    }
    EXPECT_TRUE(ears({{0, 0}, {1, 0}}).empty());
}

TEST(Ears, ReflexCornerIsNeverAnEar) {
    // An arrow head: point 2 is reflex.
    const std::vector<Vec2> arrow{{0, 0}, {2, 1}, {0.8f, 1}, {0, 2}, {-0.5f, 1}};
    const auto tris = ears(arrow);
    ASSERT_EQ(tris.size(), 3u);
    float total = 0;
    for (const auto& t : tris) {
        EXPECT_NE(t[1], 2u);
        EXPECT_GT(tri_area(arrow, t), 0);
        total += tri_area(arrow, t);
    }
    float area = 0;
    for (size_t i = 0; i < arrow.size(); ++i) area += engine::mesh::cross(arrow[i], arrow[(i + 1) % arrow.size()]) / 2;
    EXPECT_NEAR(total, area, 1e-6f);
    // Points on one line still give n - 2 triangles.
    EXPECT_EQ(ears({{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}}).size(), 3u);
}

TEST(ShellProfile, ProRailIsTallerThanDeep) {
    const PhoneDims pro = PhoneDims::for_device(false, DeviceSize::pro, 0.46f, 0.15f);
    const auto rows = shell_profile(pro);
    ASSERT_EQ(rows.size(), 50u);
    const float a = pro.edge_r, b = 1.7857143f * a, d = pro.half_depth;
    EXPECT_NEAR(rows[0].offset, -a, 1e-7f);
    EXPECT_NEAR(rows[0].z, -d, 1e-7f);
    EXPECT_NEAR(rows[24].z, b - d, 1e-7f);
    EXPECT_NEAR(rows[25].z, d - b, 1e-7f);
    EXPECT_NEAR(rows[49].z, d, 1e-7f);
    EXPECT_NEAR(rows[24].offset, 0, 1e-7f);
    EXPECT_EQ(rows[24].nout, 1);
    for (const auto& r : rows) EXPECT_NEAR(std::hypot(r.nout, r.nz), 1, 1e-6f);
    // A tablet-shaped proMax and any flat device get a circular rail.
    for (const PhoneDims& dims : {PhoneDims::for_device(false, DeviceSize::proMax, 0.75f, 0.1f),
                                  PhoneDims::for_device(true, DeviceSize::pro, 0.46f, 0.1f)}) {
        const auto circ = shell_profile(dims);
        EXPECT_NEAR(circ[24].z, dims.edge_r - dims.half_depth, 1e-7f);
    }
}

TEST(AntennaBand, FloatsOffTheRail) {
    const PhoneDims pro = PhoneDims::for_device(false, DeviceSize::pro, 0.46f, 0.15f);
    const auto rows = shell_profile(pro);
    Builder b;
    b.finishes[4] = {0.5f, 0.5f, 3, {0.4f, 0.4f, 0.4f}, 0};
    const Vec3 origin{pro.half_w, 0.5f, 0}, axis{1, 0, 0}, extent{0, 0.006f, 0};
    antenna_band(b, rows, origin, axis, extent);
    ASSERT_EQ(b.mesh.vertices.size(), 2 * rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        const Vec3 rail = origin + axis * rows[i].offset + Vec3{0, 0, rows[i].z};
        const auto& v = b.mesh.vertices[2 * i];
        EXPECT_NEAR(engine::mesh::dot(v.pos + extent - rail, v.normal), 0.00008f, 1e-7f);
        EXPECT_EQ(v.color, b.finishes[4].color);
    }
    EXPECT_TRUE(meshcheck::valid_mesh(b.mesh));
}

TEST(Edge, OpeningsAreCutAndDressed) {
    Builder b;
    for (int i = 0; i < 8; ++i) b.finishes[i] = {0.5f, 0.3f, 3, {0.1f * static_cast<float>(i), 0.2f, 0.3f}, 0};
    const Finish key{0.6f, 0.3f, 3, {0.9f, 0.9f, 0.9f}, 0};
    const std::vector<Cut> cuts{{Cut::round_port, -0.3f, 0.006f, 0, 0, {}},
                                {Cut::charging_port, 0, 0.05f, 0.015f, 0, {}},
                                {Cut::slot, 0.2f, 0.06f, 0.007f, 0, {}},
                                {Cut::button, 0.4f, 0.04f, 0.01f, 0.006f, key}};
    edge(b, cuts, 0.5f, 0.03f);
    EXPECT_TRUE(meshcheck::valid_mesh(b.mesh));
    const meshcheck::Box box = meshcheck::bounds(b.mesh);
    EXPECT_NEAR(box.hi.z, 0.006f, 1e-6f);           // the button stands `lift` proud
    EXPECT_NEAR(box.lo.z, -0.6f * 0.05f, 1e-6f);  // the charging port is the deepest opening
    bool port_lip = false, port_wall = false, button = false;
    for (const auto& v : b.mesh.vertices) {
        port_lip |= v.color == b.finishes[2].color;
        port_wall |= v.color == b.finishes[5].color;
        button |= v.color == key.color;
    }
    EXPECT_TRUE(port_lip && port_wall && button);
}

}  // namespace frame_details_test
