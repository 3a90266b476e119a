#include "support/MeshCheck.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <sstream>

namespace meshcheck {

using engine::mesh::Vertex;

std::vector<float> device_materials() {
    const std::vector<float> base{0, 1, 2, 3, 4, 5, 5.1f, 5.2f, 6, 7};
    std::vector<float> all = base;
    for (float m : base) all.push_back(m + engine::laptop::LID);
    return all;
}

namespace {

bool finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Collects failures, keeping the first few in the message.
class Report {
public:
    template <typename... T>
    void fail(const T&... parts) {
        if (++count_ <= 8) {
            (text_ << ... << parts);
            text_ << "\n";
        }
    }
    ::testing::AssertionResult result() const {
        if (count_ == 0) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << count_ << " problem(s) in the mesh:\n" << text_.str();
    }

private:
    int count_ = 0;
    std::ostringstream text_;
};

void check_vertex(const Vertex& v, size_t i, const Rules& rules, Report& r) {
    if (!finite(v.pos) || !finite(v.normal) || !finite(v.color) || !std::isfinite(v.uv.x) ||
        !std::isfinite(v.uv.y) || !std::isfinite(v.pbr.x) || !std::isfinite(v.pbr.y))
        r.fail("vertex ", i, " has a value that is not finite");
    const float len = engine::mesh::length(v.normal);
    if (len != 0.0f && std::fabs(len - 1.0f) > rules.normal_tolerance)
        r.fail("vertex ", i, " normal length ", len);
    if (std::find(rules.materials.begin(), rules.materials.end(), v.material) == rules.materials.end())
        r.fail("vertex ", i, " material ", v.material, " is not allowed");
    if (rules.within) {
        const Box& b = *rules.within;
        const float t = rules.box_tolerance;
        if (v.pos.x < b.lo.x - t || v.pos.y < b.lo.y - t || v.pos.z < b.lo.z - t || v.pos.x > b.hi.x + t ||
            v.pos.y > b.hi.y + t || v.pos.z > b.hi.z + t)
            r.fail("vertex ", i, " at (", v.pos.x, ", ", v.pos.y, ", ", v.pos.z, ") lies outside the box");
    }
}

// Returns whether the triangle faces away from its normals.
bool check_triangle(const Mesh& m, size_t t, const Rules& rules, Report& r) {
    const uint32_t* idx = &m.indices[3 * t];
    for (int k = 0; k < 3; ++k) {
        if (idx[k] >= m.vertices.size()) {
            r.fail("triangle ", t, " index ", idx[k], " is beyond the ", m.vertices.size(), " vertices");
            return false;
        }
    }
    const Vertex &a = m.vertices[idx[0]], &b = m.vertices[idx[1]], &c = m.vertices[idx[2]];
    const Vec3 face = engine::mesh::cross(b.pos - a.pos, c.pos - a.pos);
    if (engine::mesh::dot(face, face) < 1e-16f) {
        if (!rules.allow_degenerate) r.fail("triangle ", t, " has no area");
        return false;
    }
    return rules.winding && engine::mesh::dot(face, a.normal + b.normal + c.normal) < 0.0f;
}

}  // namespace

::testing::AssertionResult valid_mesh(const Mesh& m, const Rules& rules) {
    Report r;
    if (m.indices.size() % 3 != 0) r.fail("index count ", m.indices.size(), " is not a multiple of 3");
    if (!rules.allow_empty && (m.vertices.empty() || m.indices.empty())) r.fail("the mesh is empty");
    for (size_t i = 0; i < m.vertices.size(); ++i) check_vertex(m.vertices[i], i, rules, r);
    std::vector<size_t> flipped;
    for (size_t t = 0; t < m.indices.size() / 3; ++t)
        if (check_triangle(m, t, rules, r)) flipped.push_back(t);
    if (static_cast<int>(flipped.size()) > rules.flipped_allowed)
        for (size_t t : flipped) r.fail("triangle ", t, " faces away from its normals");
    return r.result();
}

Box bounds(const Mesh& m) {
    constexpr float inf = std::numeric_limits<float>::infinity();
    Box b{{inf, inf, inf}, {-inf, -inf, -inf}};
    for (const Vertex& v : m.vertices) {
        b.lo = {std::fmin(b.lo.x, v.pos.x), std::fmin(b.lo.y, v.pos.y), std::fmin(b.lo.z, v.pos.z)};
        b.hi = {std::fmax(b.hi.x, v.pos.x), std::fmax(b.hi.y, v.pos.y), std::fmax(b.hi.z, v.pos.z)};
    }
    return b;
}

std::set<float> materials_of(const Mesh& m) {
    std::set<float> s;
    for (const Vertex& v : m.vertices) s.insert(v.material);
    return s;
}

}  // namespace meshcheck
