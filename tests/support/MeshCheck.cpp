#include "support/MeshCheck.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <map>
#include <sstream>
#include <tuple>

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

using Triple = std::array<uint32_t, 3>;

// The triangle's indices rotated to start at the smallest one, so that a
// triangle and its reverse are easy to look up.
Triple canonical(uint32_t a, uint32_t b, uint32_t c) {
    if (b < a && b < c) return {b, c, a};
    if (c < a && c < b) return {c, a, b};
    return {a, b, c};
}

std::set<Triple> all_triangles(const Mesh& m) {
    std::set<Triple> all;
    for (size_t k = 0; k + 2 < m.indices.size(); k += 3)
        all.insert(canonical(m.indices[k], m.indices[k + 1], m.indices[k + 2]));
    return all;
}

// Welds positions within `weld` of each other: the id of each vertex's point.
std::vector<uint32_t> weld_points(const Mesh& m, float weld) {
    struct Key {
        int64_t x, y, z;
        bool operator<(const Key& o) const { return std::tie(x, y, z) < std::tie(o.x, o.y, o.z); }
    };
    std::map<Key, std::vector<uint32_t>> cells;  // cell -> vertices that own a point there
    std::vector<uint32_t> id(m.vertices.size());
    auto cell = [&](float v) { return static_cast<int64_t>(std::floor(v / weld)); };
    for (uint32_t i = 0; i < m.vertices.size(); ++i) {
        const Vec3 p = m.vertices[i].pos;
        const Key k{cell(p.x), cell(p.y), cell(p.z)};
        id[i] = i;
        bool found = false;
        for (int64_t dx = -1; dx <= 1 && !found; ++dx)
            for (int64_t dy = -1; dy <= 1 && !found; ++dy)
                for (int64_t dz = -1; dz <= 1 && !found; ++dz) {
                    const auto it = cells.find({k.x + dx, k.y + dy, k.z + dz});
                    if (it == cells.end()) continue;
                    for (uint32_t j : it->second) {
                        const Vec3 d = m.vertices[j].pos - p;
                        if (std::fabs(d.x) <= weld && std::fabs(d.y) <= weld && std::fabs(d.z) <= weld) {
                            id[i] = id[j];
                            found = true;
                            break;
                        }
                    }
                }
        if (!found) cells[k].push_back(i);
    }
    return id;
}

// Every edge of the welded surface must run once each way.
void check_closed(const Mesh& m, const Rules& rules, Report& r) {
    const std::vector<uint32_t> id = weld_points(m, rules.weld);
    std::map<std::pair<uint32_t, uint32_t>, int> directed;
    for (size_t k = 0; k + 2 < m.indices.size(); k += 3) {
        if (m.indices[k] >= id.size() || m.indices[k + 1] >= id.size() || m.indices[k + 2] >= id.size()) return;
        const uint32_t a = id[m.indices[k]], b = id[m.indices[k + 1]], c = id[m.indices[k + 2]];
        if (a == b || b == c || c == a) continue;
        ++directed[{a, b}];
        ++directed[{b, c}];
        ++directed[{c, a}];
    }
    for (const auto& [edge, count] : directed) {
        const auto back = directed.find({edge.second, edge.first});
        const int other = back == directed.end() ? 0 : back->second;
        if (count != 1 || other != 1) {
            const Vec3 p = m.vertices[edge.first].pos;
            r.fail("edge from vertex ", edge.first, " at (", p.x, ", ", p.y, ", ", p.z, ") to vertex ", edge.second,
                   " is used ", count, " time(s) one way and ", other, " the other");
        }
    }
}

}  // namespace

::testing::AssertionResult valid_mesh(const Mesh& m, const Rules& rules) {
    Report r;
    if (m.indices.size() % 3 != 0) r.fail("index count ", m.indices.size(), " is not a multiple of 3");
    if (!rules.allow_empty && (m.vertices.empty() || m.indices.empty())) r.fail("the mesh is empty");
    for (size_t i = 0; i < m.vertices.size(); ++i) check_vertex(m.vertices[i], i, rules, r);
    std::vector<size_t> flipped;
    const std::set<Triple> all = rules.two_sided ? all_triangles(m) : std::set<Triple>{};
    auto reverse_present = [&](size_t t) {
        const uint32_t* i = &m.indices[3 * t];
        return all.count(canonical(i[0], i[2], i[1])) > 0;
    };
    for (size_t t = 0; t < m.indices.size() / 3; ++t)
        if (check_triangle(m, t, rules, r) && !(rules.two_sided && reverse_present(t))) flipped.push_back(t);
    if (static_cast<int>(flipped.size()) > rules.flipped_allowed)
        for (size_t t : flipped) r.fail("triangle ", t, " faces away from its normals");
    if (rules.closed) check_closed(m, rules, r);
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
