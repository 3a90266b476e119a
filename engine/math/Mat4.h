#pragma once
// 4-vectors and column-major 4x4 matrices of 32-bit floats, laid out as the
// shaders read them. Right-handed; projections map depth to 0..1.
#include <array>

#include "engine/math/Vec.h"

namespace engine {

using mesh::Vec3;

struct Vec4 {
    float x = 0, y = 0, z = 0, w = 0;

    Vec3 xyz() const { return {x, y, z}; }
    static constexpr Vec4 of(Vec3 v, float w) { return {v.x, v.y, v.z, w}; }
    friend constexpr Vec4 operator+(Vec4 a, Vec4 b) { return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w}; }
    friend constexpr Vec4 operator*(Vec4 a, float s) { return {a.x * s, a.y * s, a.z * s, a.w * s}; }
    friend constexpr bool operator==(Vec4, Vec4) = default;
};

struct Mat4 {
    std::array<Vec4, 4> cols{Vec4{1, 0, 0, 0}, Vec4{0, 1, 0, 0}, Vec4{0, 0, 1, 0}, Vec4{0, 0, 0, 1}};

    static constexpr Mat4 identity() { return {}; }
    static constexpr Mat4 from_cols(Vec4 a, Vec4 b, Vec4 c, Vec4 d) { return {{a, b, c, d}}; }
    static Mat4 translate(Vec3 t) { return from_cols({1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {t.x, t.y, t.z, 1}); }
    static Mat4 scale(float s) { return from_cols({s, 0, 0, 0}, {0, s, 0, 0}, {0, 0, s, 0}, {0, 0, 0, 1}); }
    static Mat4 rot_x(float a);
    static Mat4 rot_y(float a);
    static Mat4 rot_z(float a);
    // The same placement as a matrix.
    static Mat4 from_affine(const mesh::Affine& a) {
        return from_cols(Vec4::of(a.ax, 0), Vec4::of(a.ay, 0), Vec4::of(a.az, 0), Vec4::of(a.origin, 1));
    }
    // The rotation of a unit quaternion.
    static Mat4 from_quat(mesh::Quat q);

    // View from `eye` looking at `centre`, `up` roughly up.
    static Mat4 look_at_rh(Vec3 eye, Vec3 centre, Vec3 up);
    static Mat4 orthographic_rh(float left, float right, float bottom, float top, float near, float far);

    Vec4 row(int i) const;
    Vec3 translation() const { return cols[3].xyz(); }
    // m x (p, 1) without the perspective divide.
    Vec3 point(Vec3 p) const { return (*this * Vec4::of(p, 1)).xyz(); }

    friend Vec4 operator*(const Mat4& m, Vec4 v) {
        return m.cols[0] * v.x + m.cols[1] * v.y + m.cols[2] * v.z + m.cols[3] * v.w;
    }
    friend Mat4 operator*(const Mat4& a, const Mat4& b) {
        return from_cols(a * b.cols[0], a * b.cols[1], a * b.cols[2], a * b.cols[3]);
    }
    friend constexpr bool operator==(const Mat4&, const Mat4&) = default;
};

// Cofactor inverse; a singular matrix gives non-finite entries.
Mat4 inverse(const Mat4& m);

static_assert(sizeof(Vec4) == 16 && sizeof(Mat4) == 64);

}  // namespace engine
