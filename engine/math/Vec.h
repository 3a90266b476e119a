#pragma once
// The small vector toolkit the device meshes are built with: 2-D and 3-D
// float vectors, rotation quaternions and affine placements. All 32-bit, as
// every geometry value is.
#include <cmath>

namespace engine::mesh {

struct Vec2 {
    float x = 0, y = 0;
    friend constexpr Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
    friend constexpr Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
    friend constexpr Vec2 operator-(Vec2 a) { return {-a.x, -a.y}; }
    friend constexpr Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
    friend constexpr Vec2 operator*(float s, Vec2 a) { return {a.x * s, a.y * s}; }
    friend constexpr bool operator==(Vec2, Vec2) = default;
};

struct Vec3 {
    float x = 0, y = 0, z = 0;
    friend constexpr Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend constexpr Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend constexpr Vec3 operator-(Vec3 a) { return {-a.x, -a.y, -a.z}; }
    friend constexpr Vec3 operator*(Vec3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
    friend constexpr Vec3 operator*(float s, Vec3 a) { return {a.x * s, a.y * s, a.z * s}; }
    friend constexpr bool operator==(Vec3, Vec3) = default;
};

constexpr float dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
constexpr float dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
constexpr float cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }
constexpr Vec3 cross(Vec3 a, Vec3 b) {
    return {a.y * b.z - b.y * a.z, a.z * b.x - b.z * a.x, a.x * b.y - b.x * a.y};
}
inline float length(Vec2 a) { return std::sqrt(dot(a, a)); }
inline float length(Vec3 a) { return std::sqrt(dot(a, a)); }

// Unit vector along a, or zero when a has no usable length.
inline Vec2 normalize_or_zero(Vec2 a) {
    const float rcp = 1.0f / length(a);
    return (std::isfinite(rcp) && rcp > 0.0f) ? a * rcp : Vec2{};
}
inline Vec3 normalize_or_zero(Vec3 a) {
    const float rcp = 1.0f / length(a);
    return (std::isfinite(rcp) && rcp > 0.0f) ? a * rcp : Vec3{};
}

// Unit quaternion (x, y, z, w).
struct Quat {
    float x = 0, y = 0, z = 0, w = 1;

    // Rotation by `angle` radians about the unit `axis`.
    static Quat axis_angle(Vec3 axis, float angle) {
        const float s = std::sin(angle * 0.5f), c = std::cos(angle * 0.5f);
        return {axis.x * s, axis.y * s, axis.z * s, c};
    }
    Vec3 xyz() const { return {x, y, z}; }
    Vec3 rotate(Vec3 v) const {
        const Vec3 b = xyz();
        const float b2 = dot(b, b);
        return v * (w * w - b2) + b * (dot(v, b) * 2.0f) + cross(b, v) * (w * 2.0f);
    }
    friend constexpr bool operator==(Quat, Quat) = default;
};

// Hamilton product: q * p turns by p first, then by q.
constexpr Quat operator*(Quat q, Quat p) {
    return {q.w * p.x + q.x * p.w + q.y * p.z - q.z * p.y,
            q.w * p.y - q.x * p.z + q.y * p.w + q.z * p.x,
            q.w * p.z + q.x * p.y - q.y * p.x + q.z * p.w,
            q.w * p.w - q.x * p.x - q.y * p.y - q.z * p.z};
}
constexpr float dot(Quat a, Quat b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
inline Quat normalize(Quat q) {
    const float rcp = 1.0f / std::sqrt(dot(q, q));
    return {q.x * rcp, q.y * rcp, q.z * rcp, q.w * rcp};
}

// Affine placement: a local point q lands at origin + ax q.x + ay q.y + az q.z.
struct Affine {
    Vec3 ax{1, 0, 0}, ay{0, 1, 0}, az{0, 0, 1}, origin{};

    static Affine from_quat(Quat q, Vec3 offset = {}) {
        return {q.rotate({1, 0, 0}), q.rotate({0, 1, 0}), q.rotate({0, 0, 1}), offset};
    }
    static Affine translation(Vec3 t) { return {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, t}; }

    Vec3 vector(Vec3 v) const { return ax * v.x + ay * v.y + az * v.z; }
    Vec3 point(Vec3 q) const { return ax * q.x + ay * q.y + az * q.z + origin; }
    // Normals go through the inverse transpose of the linear part, so a
    // placement that scales one axis still gives normals perpendicular to
    // the placed surface. Zero when the result has no length.
    Vec3 normal(Vec3 m) const {
        const Vec3 c0 = cross(ay, az), c1 = cross(az, ax), c2 = cross(ax, ay);
        const float inv_det = 1.0f / dot(az, c2);
        return normalize_or_zero((c0 * m.x + c1 * m.y + c2 * m.z) * inv_det);
    }
    // This placement after `inner`: points go through `inner` first.
    Affine then(const Affine& inner) const {
        return {vector(inner.ax), vector(inner.ay), vector(inner.az), point(inner.origin)};
    }
    friend constexpr bool operator==(const Affine&, const Affine&) = default;
};

inline constexpr float PI = 3.14159265358979323846f;
inline constexpr float FRAC_PI_2 = PI / 2;
// Degrees to radians as a 32-bit product, the way every angle here is turned.
constexpr float to_radians(float deg) { return deg * (PI / 180.0f); }

// 1 for +0 and above, -1 for -0 and below: the sign the corner formulas use.
inline float signum(float v) { return std::copysign(1.0f, v); }

}  // namespace engine::mesh
