#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/geometry/HardwareBuilder.h"
#include "engine/geometry/Mesh.h"

namespace mesh_test {

using namespace engine::mesh;

namespace {

Vertex at(Vec3 p, Vec3 n) {
    Vertex v;
    v.pos = p;
    v.normal = n;
    return v;
}

}  // namespace

TEST(WindTriangle, FacesItsNormalsAndDropsSlivers) {
    Mesh m;
    m.vertices = {at({0, 0, 0}, {0, 0, 1}), at({1, 0, 0}, {0, 0, 1}), at({0, 1, 0}, {0, 0, 1}),
                  at({2, 0, 0}, {0, 0, 1})};
    wind_triangle(m, 0, 1, 2);
    wind_triangle(m, 0, 2, 1);  // given clockwise: stored turned round
    wind_triangle(m, 0, 1, 3);  // three points on a line: nothing
    EXPECT_EQ(m.indices, (std::vector<uint32_t>{0, 1, 2, 0, 1, 2}));
    // Normals pointing down turn the face over.
    for (Vertex& v : m.vertices) v.normal = {0, 0, -1};
    wind_triangle(m, 0, 1, 2);
    EXPECT_EQ(std::vector<uint32_t>(m.indices.begin() + 6, m.indices.end()), (std::vector<uint32_t>{0, 2, 1}));
    EXPECT_THROW(wind_triangle(m, 0, 1, 4), std::out_of_range);
}

TEST(Affine, ScaledPlacementKeepsNormalsPerpendicular) {
    // A plane tilted in local space, placed with x stretched 3 times.
    const Affine place{{3, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 2, 3}};
    const Vec3 local_n = normalize_or_zero(Vec3{1, 0, 1});
    const Vec3 t1 = place.vector({1, 0, -1}), t2 = place.vector({0, 1, 0});  // tangents of the plane
    const Vec3 n = place.normal(local_n);
    EXPECT_NEAR(length(n), 1, 1e-6f);
    EXPECT_NEAR(dot(n, t1), 0, 1e-6f);
    EXPECT_NEAR(dot(n, t2), 0, 1e-6f);
    // A placement without volume has no normals.
    const Affine flat{{1, 0, 0}, {0, 1, 0}, {0, 0, 0}, {}};
    EXPECT_EQ(flat.normal({0, 0, 1}), (Vec3{}));
}

TEST(Affine, ComposesInnerFirst) {
    const Affine outer = Affine::from_quat(Quat::axis_angle({0, 0, 1}, FRAC_PI_2), {5, 0, 0});
    const Affine inner = Affine::translation({1, 0, 0});
    const Vec3 p = outer.then(inner).point({0, 0, 0});
    EXPECT_NEAR(p.x, 5, 1e-6f);
    EXPECT_NEAR(p.y, 1, 1e-6f);
}

}  // namespace mesh_test
