#include "engine/math/Mat4.h"

#include <cmath>

namespace engine {

Mat4 Mat4::rot_x(float a) {
    const float s = std::sin(a), c = std::cos(a);
    return from_cols({1, 0, 0, 0}, {0, c, s, 0}, {0, -s, c, 0}, {0, 0, 0, 1});
}

Mat4 Mat4::rot_y(float a) {
    const float s = std::sin(a), c = std::cos(a);
    return from_cols({c, 0, -s, 0}, {0, 1, 0, 0}, {s, 0, c, 0}, {0, 0, 0, 1});
}

Mat4 Mat4::rot_z(float a) {
    const float s = std::sin(a), c = std::cos(a);
    return from_cols({c, s, 0, 0}, {-s, c, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1});
}

Mat4 Mat4::from_quat(mesh::Quat q) {
    const Vec3 x = q.rotate({1, 0, 0}), y = q.rotate({0, 1, 0}), z = q.rotate({0, 0, 1});
    return from_cols(Vec4::of(x, 0), Vec4::of(y, 0), Vec4::of(z, 0), {0, 0, 0, 1});
}

Mat4 Mat4::look_at_rh(Vec3 eye, Vec3 centre, Vec3 up) {
    const Vec3 f = mesh::normalize_or_zero(centre - eye);
    const Vec3 s = mesh::normalize_or_zero(mesh::cross(f, up));
    const Vec3 u = mesh::cross(s, f);
    return from_cols({s.x, u.x, -f.x, 0}, {s.y, u.y, -f.y, 0}, {s.z, u.z, -f.z, 0},
                     {-mesh::dot(s, eye), -mesh::dot(u, eye), mesh::dot(f, eye), 1});
}

Mat4 Mat4::orthographic_rh(float left, float right, float bottom, float top, float near, float far) {
    const float rw = 1.0f / (right - left), rh = 1.0f / (top - bottom), r = 1.0f / (near - far);
    return from_cols({2 * rw, 0, 0, 0}, {0, 2 * rh, 0, 0}, {0, 0, r, 0},
                     {-(left + right) * rw, -(top + bottom) * rh, r * near, 1});
}

Vec4 Mat4::row(int i) const {
    auto at = [i](const Vec4& c) { return i == 0 ? c.x : i == 1 ? c.y : i == 2 ? c.z : c.w; };
    return {at(cols[0]), at(cols[1]), at(cols[2]), at(cols[3])};
}

Mat4 inverse(const Mat4& m) {
    // The cofactor expansion below is written for a[i][j]; it is used on the
    // column-major entries as they are, which inverts the transpose in the
    // same layout, so the result is stored back unchanged.
    float a[4][4];
    for (int c = 0; c < 4; ++c) {
        a[c][0] = m.cols[c].x;
        a[c][1] = m.cols[c].y;
        a[c][2] = m.cols[c].z;
        a[c][3] = m.cols[c].w;
    }
    const float s0 = a[0][0] * a[1][1] - a[1][0] * a[0][1];
    const float s1 = a[0][0] * a[1][2] - a[1][0] * a[0][2];
    const float s2 = a[0][0] * a[1][3] - a[1][0] * a[0][3];
    const float s3 = a[0][1] * a[1][2] - a[1][1] * a[0][2];
    const float s4 = a[0][1] * a[1][3] - a[1][1] * a[0][3];
    const float s5 = a[0][2] * a[1][3] - a[1][2] * a[0][3];
    const float c5 = a[2][2] * a[3][3] - a[3][2] * a[2][3];
    const float c4 = a[2][1] * a[3][3] - a[3][1] * a[2][3];
    const float c3 = a[2][1] * a[3][2] - a[3][1] * a[2][2];
    const float c2 = a[2][0] * a[3][3] - a[3][0] * a[2][3];
    const float c1 = a[2][0] * a[3][2] - a[3][0] * a[2][2];
    const float c0 = a[2][0] * a[3][1] - a[3][0] * a[2][1];
    const float det = s0 * c5 - s1 * c4 + s2 * c3 + s3 * c2 - s4 * c1 + s5 * c0;
    const float k = 1.0f / det;
    float b[4][4];
    b[0][0] = (a[1][1] * c5 - a[1][2] * c4 + a[1][3] * c3) * k;
    b[0][1] = (-a[0][1] * c5 + a[0][2] * c4 - a[0][3] * c3) * k;
    b[0][2] = (a[3][1] * s5 - a[3][2] * s4 + a[3][3] * s3) * k;
    b[0][3] = (-a[2][1] * s5 + a[2][2] * s4 - a[2][3] * s3) * k;
    b[1][0] = (-a[1][0] * c5 + a[1][2] * c2 - a[1][3] * c1) * k;
    b[1][1] = (a[0][0] * c5 - a[0][2] * c2 + a[0][3] * c1) * k;
    b[1][2] = (-a[3][0] * s5 + a[3][2] * s2 - a[3][3] * s1) * k;
    b[1][3] = (a[2][0] * s5 - a[2][2] * s2 + a[2][3] * s1) * k;
    b[2][0] = (a[1][0] * c4 - a[1][1] * c2 + a[1][3] * c0) * k;
    b[2][1] = (-a[0][0] * c4 + a[0][1] * c2 - a[0][3] * c0) * k;
    b[2][2] = (a[3][0] * s4 - a[3][1] * s2 + a[3][3] * s0) * k;
    b[2][3] = (-a[2][0] * s4 + a[2][1] * s2 - a[2][3] * s0) * k;
    b[3][0] = (-a[1][0] * c3 + a[1][1] * c1 - a[1][2] * c0) * k;
    b[3][1] = (a[0][0] * c3 - a[0][1] * c1 + a[0][2] * c0) * k;
    b[3][2] = (-a[3][0] * s3 + a[3][1] * s1 - a[3][2] * s0) * k;
    b[3][3] = (a[2][0] * s3 - a[2][1] * s1 + a[2][2] * s0) * k;
    Mat4 out;
    for (int c = 0; c < 4; ++c) out.cols[c] = {b[c][0], b[c][1], b[c][2], b[c][3]};
    return out;
}

}  // namespace engine
