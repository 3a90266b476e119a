#include "engine/math/Mat4.h"

#include <gtest/gtest.h>

#include <cmath>

namespace engine::mat4_test {
namespace {

void expect_near(const Mat4& a, const Mat4& b, float tol) {
    for (int r = 0; r < 4; ++r) {
        const Vec4 x = a.row(r), y = b.row(r);
        EXPECT_NEAR(x.x, y.x, tol) << "row " << r;
        EXPECT_NEAR(x.y, y.y, tol) << "row " << r;
        EXPECT_NEAR(x.z, y.z, tol) << "row " << r;
        EXPECT_NEAR(x.w, y.w, tol) << "row " << r;
    }
}

TEST(Mat4, InverseUndoesGeneralMatrices) {
    const Mat4 m = Mat4::translate({0.3f, -1.2f, 4.0f}) * Mat4::rot_y(0.7f) * Mat4::rot_x(-0.4f) *
                   Mat4::rot_z(1.1f) * Mat4::scale(1.7f);
    expect_near(m * inverse(m), Mat4::identity(), 1e-5f);
    // A projective matrix with no zero entries.
    Mat4 p = Mat4::from_cols({2, 0.5f, -1, 0.3f}, {0.1f, 3, 0.2f, -0.4f}, {-0.7f, 0.9f, 1.5f, 2},
                             {0.25f, -1, 0.6f, 1.2f});
    expect_near(inverse(p) * p, Mat4::identity(), 1e-5f);
}

TEST(Mat4, SingularMatrixGivesNonFiniteInverse) {
    const Mat4 inv = inverse(Mat4::scale(0.0f));
    EXPECT_FALSE(std::isfinite(inv.cols[0].x));
}

TEST(Mat4, RotationsAreRightHanded) {
    const float q = 1.5707964f;
    const Vec3 y = Mat4::rot_z(q).point({1, 0, 0});
    EXPECT_NEAR(y.y, 1.0f, 1e-6f);
    const Vec3 z = Mat4::rot_x(q).point({0, 1, 0});
    EXPECT_NEAR(z.z, 1.0f, 1e-6f);
    const Vec3 x = Mat4::rot_y(q).point({0, 0, 1});
    EXPECT_NEAR(x.x, 1.0f, 1e-6f);
}

TEST(Mat4, LookAtPutsTheTargetDownMinusZ) {
    const Mat4 v = Mat4::look_at_rh({1, 2, 5}, {1, 2, 0}, {0, 1, 0});
    const Vec3 t = v.point({1, 2, 0});
    EXPECT_NEAR(t.x, 0.0f, 1e-6f);
    EXPECT_NEAR(t.y, 0.0f, 1e-6f);
    EXPECT_NEAR(t.z, -5.0f, 1e-6f);
}

TEST(Mat4, OrthographicMapsItsBoxToClipSpace) {
    const Mat4 o = Mat4::orthographic_rh(-5.2f, 5.2f, -3.6f, 4.2f, 0.5f, 20.0f);
    const Vec3 lo = o.point({-5.2f, -3.6f, -0.5f});
    const Vec3 hi = o.point({5.2f, 4.2f, -20.0f});
    EXPECT_NEAR(lo.x, -1.0f, 1e-6f);
    EXPECT_NEAR(lo.y, -1.0f, 1e-6f);
    EXPECT_NEAR(lo.z, 0.0f, 1e-6f);
    EXPECT_NEAR(hi.x, 1.0f, 1e-6f);
    EXPECT_NEAR(hi.y, 1.0f, 1e-6f);
    EXPECT_NEAR(hi.z, 1.0f, 1e-6f);
}

}  // namespace
}  // namespace engine::mat4_test
