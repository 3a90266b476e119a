// A device model from a glTF file: its screen and body parts by name, logos
// painted like the back panel they sit on, normalised to the engine's device size.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <numeric>
#include <string>

#include "engine/model/DeviceModel.h"
#include "engine/model/FloatText.h"
#include "engine/model/Gltf.h"
#include "engine/model/ModelText.h"
#include "engine/util/Num.h"

namespace engine::model {

namespace {

using gltf::Mat4;
using mesh::Vec2;
using mesh::Vec3;
using mesh::Vertex;

constexpr size_t MAX_INDICES = 6 * MAX_VERTICES;

Mat4 multiply(const Mat4& a, const Mat4& b) {
    Mat4 r{};
    for (int c = 0; c < 4; ++c)
        for (int row = 0; row < 4; ++row) {
            float s = 0;
            for (int k = 0; k < 4; ++k) s += a[k * 4 + row] * b[c * 4 + k];
            r[c * 4 + row] = s;
        }
    return r;
}

Vec3 column(const Mat4& m, int c) { return {m[c * 4], m[c * 4 + 1], m[c * 4 + 2]}; }

Vec3 transform_point(const Mat4& m, Vec3 p) {
    return column(m, 0) * p.x + column(m, 1) * p.y + column(m, 2) * p.z + column(m, 3);
}

// Inverse transpose of the upper-left 3 x 3: columns (a1 x a2, a2 x a0, a0 x a1) / det.
struct NormalMatrix {
    Vec3 c0, c1, c2;
    explicit NormalMatrix(const Mat4& m) {
        const Vec3 a0 = column(m, 0), a1 = column(m, 1), a2 = column(m, 2);
        const float inv_det = 1.0f / mesh::dot(a0, mesh::cross(a1, a2));
        c0 = mesh::cross(a1, a2) * inv_det;
        c1 = mesh::cross(a2, a0) * inv_det;
        c2 = mesh::cross(a0, a1) * inv_det;
    }
    // A singular transform gives no finite normal: it becomes zero.
    Vec3 operator()(Vec3 n) const { return mesh::normalize_or_zero(c0 * n.x + c1 * n.y + c2 * n.z); }
};

struct LogoRange {
    uint32_t start = 0, end = 0;
};

struct Parts {
    mesh::Mesh body;
    mesh::Mesh screen;
    std::vector<LogoRange> logos;
};

ModelError error(ModelErrorKind kind, std::string text) { return {kind, std::move(text)}; }

ModelError not_finite() {
    return error(ModelErrorKind::not_finite,
                 "the model has positions that are not finite numbers or too large to scale");
}

const gltf::Material DEFAULT_MATERIAL{};

// Appends one primitive to the screen or the body; an error ends the build.
std::optional<ModelError> add_primitive(const gltf::Document& doc, const gltf::Mesh& mesh,
                                        const gltf::Primitive& prim, const Mat4& world,
                                        const NormalMatrix& normal_matrix, bool logo, Parts& parts) {
    if (prim.mode != gltf::MODE_TRIANGLES) return std::nullopt;
    const auto positions = prim.position ? doc.read_vec3(*prim.position) : std::nullopt;
    if (!positions) return std::nullopt;
    const std::string m = debug_name(mesh.name);
    const auto normals = prim.normal ? doc.read_vec3(*prim.normal) : std::nullopt;
    if (!normals) return error(ModelErrorKind::no_normals, "mesh " + m + " has no normals");
    const size_t p = positions->size();
    auto uvs = prim.texcoord0 ? doc.read_texcoords(*prim.texcoord0) : std::nullopt;
    if (!uvs) uvs.emplace(p, Vec2{});
    auto indices = prim.indices ? doc.read_indices(*prim.indices) : std::nullopt;
    if (!indices) {
        indices.emplace(p);
        std::iota(indices->begin(), indices->end(), 0u);
    }
    if (normals->size() != p || uvs->size() < p)
        return error(ModelErrorKind::count_mismatch, "mesh " + m + " has " + std::to_string(p) +
                                                         " positions but " + std::to_string(normals->size()) +
                                                         " normals and " + std::to_string(uvs->size()) +
                                                         " texture coordinates");
    for (uint32_t i : *indices)
        if (i >= p)
            return error(ModelErrorKind::index_past_end,
                         "mesh " + m + " has an index past its " + std::to_string(p) + " vertices");
    // A trailing incomplete triangle would shift every later triangle of the mesh.
    indices->resize(indices->size() / 3 * 3);

    const gltf::Material& mat = prim.material ? doc.materials[*prim.material] : DEFAULT_MATERIAL;
    const bool screen = contains_ascii_ci(mat.name, "screen") || contains_ascii_ci(mesh.name, "screen");
    mesh::Mesh& target = screen ? parts.screen : parts.body;
    if (target.vertices.size() + p > MAX_VERTICES || target.indices.size() + indices->size() > MAX_INDICES)
        return error(ModelErrorKind::too_many_vertices,
                     "the model is too large: its " + std::string(screen ? "screen" : "body") + " needs more than " +
                         std::to_string(MAX_VERTICES) + " vertices or " + std::to_string(MAX_INDICES) + " indices");

    // No reserve per piece: growing by exactly each piece's size would copy
    // the whole buffer every time (quadratic in the pieces); push_back doubles.
    const auto base = static_cast<uint32_t>(target.vertices.size());
    for (size_t i = 0; i < p; ++i) {
        Vertex v;
        v.pos = transform_point(world, (*positions)[i]);
        v.normal = normal_matrix((*normals)[i]);
        v.uv = screen ? (*uvs)[i] : Vec2{};
        v.material = screen ? mesh::material::GLASS : mesh::material::FINISH;
        v.color = {mat.base_color[0], mat.base_color[1], mat.base_color[2]};
        v.pbr = {mat.metallic, mat.roughness};
        target.vertices.push_back(v);
    }
    for (uint32_t i : *indices) target.indices.push_back(i + base);
    if (!screen && logo) parts.logos.push_back({base, static_cast<uint32_t>(target.vertices.size())});
    return std::nullopt;
}

// Depth first, the last root first and a node's mesh before its children's.
std::optional<ModelError> walk(const gltf::Document& doc, const gltf::Scene& scene, Parts& parts) {
    std::vector<std::pair<uint32_t, Mat4>> stack;
    for (uint32_t root : scene.nodes) stack.emplace_back(root, gltf::IDENTITY);
    while (!stack.empty()) {
        const auto [index, parent] = stack.back();
        stack.pop_back();
        const gltf::Node& node = doc.nodes[index];
        const Mat4 world = multiply(parent, node.local);
        for (uint32_t child : node.children) stack.emplace_back(child, world);
        if (!node.mesh) continue;
        const gltf::Mesh& mesh = doc.meshes[*node.mesh];
        const bool logo = contains_ascii_ci(mesh.name, "logo") || contains_ascii_ci(node.name, "logo");
        const NormalMatrix normal_matrix(world);
        for (const gltf::Primitive& prim : mesh.primitives)
            if (auto e = add_primitive(doc, mesh, prim, world, normal_matrix, logo, parts)) return e;
    }
    return std::nullopt;
}

bool debug_enabled() {
    const char* value = std::getenv("MODEL_DEBUG");
    return value && valid_utf8(value);
}

// A body triangle a logo may take its paint from: backward facing, its first
// vertex outside every logo.
struct Donor {
    Vec3 centre;
    uint32_t triangle = 0;  // index of its first index; ties go to the lowest
    uint32_t vertex = 0;    // the vertex whose colour and pbr it gives
};

// The donors bucketed on a grid over x and y, so that the nearest one to a
// point is found by looking at the cells around it, not at every donor.
class DonorGrid {
public:
    explicit DonorGrid(std::vector<Donor> donors) {
        lo_ = {INFINITY, INFINITY};
        Vec2 hi{-INFINITY, -INFINITY};
        for (const Donor& d : donors) {
            lo_ = {std::fmin(lo_.x, d.centre.x), std::fmin(lo_.y, d.centre.y)};
            hi = {std::fmax(hi.x, d.centre.x), std::fmax(hi.y, d.centre.y)};
        }
        const auto side = static_cast<uint32_t>(std::ceil(std::sqrt(static_cast<double>(donors.size()))));
        const uint32_t n = std::clamp<uint32_t>(side, 1, 1024);
        const float ex = hi.x - lo_.x, ey = hi.y - lo_.y;
        // A flat or overflowing extent gets one cell along that axis.
        nx_ = std::isfinite(ex) && ex > 0 ? n : 1;
        ny_ = std::isfinite(ey) && ey > 0 ? n : 1;
        cw_ = nx_ > 1 ? ex / static_cast<float>(nx_) : INFINITY;
        ch_ = ny_ > 1 ? ey / static_cast<float>(ny_) : INFINITY;
        // Counting sort by cell keeps the donors of a cell in triangle order.
        start_.assign(size_t(nx_) * ny_ + 1, 0);
        for (const Donor& d : donors) ++start_[cell_of(d.centre) + 1];
        for (size_t c = 1; c < start_.size(); ++c) start_[c] += start_[c - 1];
        std::vector<uint32_t> fill(start_.begin(), start_.end() - 1);
        donors_.resize(donors.size());
        for (const Donor& d : donors) donors_[fill[cell_of(d.centre)]++] = d;
    }

    // The donor nearest to m by |xy| + |z| (the lowest triangle among equals).
    std::optional<Donor> nearest(Vec3 m) const {
        if (donors_.empty()) return std::nullopt;
        const uint32_t ci = column(m.x), cj = row(m.y);
        const float step = std::fmin(cw_, ch_);
        std::optional<Donor> best;
        float best_d = 0;
        for (uint32_t r = 0; r <= std::max(nx_, ny_); ++r) {
            for_ring(ci, cj, r, [&](size_t cell) {
                for (uint32_t k = start_[cell]; k < start_[cell + 1]; ++k) {
                    const Donor& d = donors_[k];
                    const float dist = std::hypot(d.centre.x - m.x, d.centre.y - m.y) + std::fabs(d.centre.z - m.z);
                    if (!best || dist < best_d || (dist == best_d && d.triangle < best->triangle)) {
                        best = d;
                        best_d = dist;
                    }
                }
            });
            // Cells further out lie at least r cells away from m's projection onto
            // the grid; one cell of margin covers rounding at cell borders.
            if (best && r >= 1 && best_d < static_cast<float>(r - 1) * step) break;
        }
        return best;
    }

private:
    uint32_t column(float x) const {
        return nx_ == 1 ? 0 : std::min(nx_ - 1, num::sat_cast<uint32_t>(std::fmax((x - lo_.x) / cw_, 0.0f)));
    }
    uint32_t row(float y) const {
        return ny_ == 1 ? 0 : std::min(ny_ - 1, num::sat_cast<uint32_t>(std::fmax((y - lo_.y) / ch_, 0.0f)));
    }
    size_t cell_of(Vec3 p) const { return size_t(row(p.y)) * nx_ + column(p.x); }

    // Calls f for each cell at Chebyshev distance r from (ci, cj).
    template <class F>
    void for_ring(uint32_t ci, uint32_t cj, uint32_t r, F&& f) const {
        const int64_t i0 = int64_t(ci) - r, i1 = int64_t(ci) + r, j0 = int64_t(cj) - r, j1 = int64_t(cj) + r;
        for (int64_t j = std::max<int64_t>(j0, 0); j <= std::min<int64_t>(j1, ny_ - 1); ++j) {
            const bool edge_row = j == j0 || j == j1;
            for (int64_t i = std::max<int64_t>(i0, 0); i <= std::min<int64_t>(i1, nx_ - 1); ++i) {
                if (!edge_row && i != i0 && i != i1) continue;
                f(size_t(j) * nx_ + size_t(i));
            }
        }
    }

    Vec2 lo_;
    uint32_t nx_ = 1, ny_ = 1;
    float cw_ = INFINITY, ch_ = INFINITY;
    std::vector<uint32_t> start_;
    std::vector<Donor> donors_;
};

// Each logo takes the colour and pbr of the nearest backward-facing body
// triangle outside the logos, so it keeps its shape but shows the back panel.
// Positions must be finite.
void paint_logos(Parts& parts) {
    auto& verts = parts.body.vertices;
    const auto& idx = parts.body.indices;
    if (idx.size() < 3 || parts.logos.empty()) return;
    const bool debug = debug_enabled();
    std::vector<uint8_t> in_logo(verts.size(), 0);
    for (const LogoRange& r : parts.logos)
        for (uint32_t v = r.start; v < r.end; ++v) in_logo[v] = 1;
    // Donors keep their own paint (they are outside every logo), so one set serves every logo.
    std::vector<Donor> donors;
    for (size_t t = 0; t + 3 <= idx.size(); t += 3) {
        const uint32_t a = idx[t], b = idx[t + 1], c = idx[t + 2];
        if (in_logo[a]) continue;
        const Vec3 s = verts[a].normal + verts[b].normal + verts[c].normal;
        if (!(s.z < -0.7f * mesh::length(s))) continue;
        donors.push_back({(verts[a].pos + verts[b].pos + verts[c].pos) * (1.0f / 3.0f), static_cast<uint32_t>(t), a});
    }
    const DonorGrid grid(std::move(donors));
    for (const LogoRange& range : parts.logos) {
        if (range.start >= range.end) continue;
        Vec3 sum{};
        for (uint32_t v = range.start; v < range.end; ++v) sum = sum + verts[v].pos;
        const Vec3 m = sum * (1.0f / static_cast<float>(range.end - range.start));
        const std::optional<Donor> winner = grid.nearest(m);
        if (!winner) continue;
        const Vec3 colour = verts[winner->vertex].color;
        const Vec2 pbr = verts[winner->vertex].pbr;
        for (uint32_t v = range.start; v < range.end; ++v) {
            verts[v].color = colour;
            verts[v].pbr = pbr;
        }
        if (debug) {
            const float c[3] = {colour.x, colour.y, colour.z}, r[2] = {pbr.x, pbr.y};
            const std::string line = "[model] logo " + std::to_string(range.start) + ".." + std::to_string(range.end) +
                                     " takes colour " + float_list(c) + " pbr " + float_list(r) + "\n";
            std::fwrite(line.data(), 1, line.size(), stderr);
        }
    }
}

struct Box {
    Vec3 lo{INFINITY, INFINITY, INFINITY}, hi{-INFINITY, -INFINITY, -INFINITY};
    void add(Vec3 p) {
        lo = {std::fmin(lo.x, p.x), std::fmin(lo.y, p.y), std::fmin(lo.z, p.z)};
        hi = {std::fmax(hi.x, p.x), std::fmax(hi.y, p.y), std::fmax(hi.z, p.z)};
    }
};

Box box_of(const mesh::Mesh& m) {
    Box b;
    for (const Vertex& v : m.vertices) b.add(v.pos);
    return b;
}

bool all_finite(const mesh::Mesh& m) {
    for (const Vertex& v : m.vertices)
        if (!std::isfinite(v.pos.x) || !std::isfinite(v.pos.y) || !std::isfinite(v.pos.z)) return false;
    return true;
}

mesh::PhoneDims dims_of(const mesh::Mesh& body, const mesh::Mesh& screen) {
    float half_w = 0, half_h = 0, half_depth = 0, screen_z = -INFINITY;
    for (const Vertex& v : body.vertices) {
        half_w = std::fmax(half_w, std::fabs(v.pos.x));
        half_h = std::fmax(half_h, std::fabs(v.pos.y));
        half_depth = std::fmax(half_depth, std::fabs(v.pos.z));
    }
    for (const Vertex& v : screen.vertices) screen_z = std::fmax(screen_z, v.pos.z);
    const Box s = box_of(screen);
    mesh::PhoneDims d;
    d.half_w = half_w;
    d.half_h = half_h;
    d.corner_r = 0.4f * half_w;
    d.half_depth = half_depth;
    d.edge_r = 0;
    d.screen_half_w = (s.hi.x - s.lo.x) / 2;
    d.screen_half_h = (s.hi.y - s.lo.y) / 2;
    d.bezel = half_h - d.screen_half_h;
    d.screen_z = screen_z;
    d.scale = 1;
    d.centre_y = 0;
    d.flat = false;
    d.size = DeviceSize::pro;
    return d;
}

}  // namespace

ModelResult DeviceModel::from_glb(std::span<const uint8_t> bytes) {
    auto parsed = gltf::Document::parse(bytes);
    if (!parsed) return fail(error(ModelErrorKind::not_gltf, "not a readable glTF: " + parsed.error()));
    const gltf::Document& doc = *parsed;
    const gltf::Scene* scene = doc.default_scene ? &doc.scenes[*doc.default_scene]
                               : doc.scenes.empty() ? nullptr
                                                    : &doc.scenes.front();
    if (!scene) return fail(error(ModelErrorKind::no_scene, "the file has no scene"));

    Parts parts;
    if (auto e = walk(doc, *scene, parts)) return fail(std::move(*e));

    if (parts.screen.vertices.empty())
        return fail(error(ModelErrorKind::no_screen, "no screen: name the screen's mesh or material \"Screen\""));
    if (parts.body.vertices.empty()) return fail(error(ModelErrorKind::no_body, "the file has a screen but no body"));
    if (!all_finite(parts.body) || !all_finite(parts.screen)) return fail(not_finite());
    paint_logos(parts);
    const Box s = box_of(parts.screen);
    if (!(s.hi.x - s.lo.x > 0) || !(s.hi.y - s.lo.y > 0))
        return fail(error(ModelErrorKind::screen_not_front, "the screen is not facing the front (+Z)"));
    const Box b = box_of(parts.body);
    if (!(b.hi.y - b.lo.y > 0))
        return fail(error(ModelErrorKind::flat_body, "the body has no height (its y extent is 0), so it cannot be scaled"));

    const Vec3 c{(s.lo.x + s.hi.x) / 2, (s.lo.y + s.hi.y) / 2, (b.lo.z + b.hi.z) / 2};
    const float k = 2 / (b.hi.y - b.lo.y);
    if (!std::isfinite(k) || !(k > 0)) return fail(not_finite());  // a height past the float range
    for (mesh::Mesh* m : {&parts.body, &parts.screen})
        for (Vertex& v : m->vertices) v.pos = (v.pos - c) * k;
    for (Vertex& v : parts.screen.vertices) v.pos.z += 0.002f;
    if (!all_finite(parts.body) || !all_finite(parts.screen)) return fail(not_finite());

    DeviceModel model;
    model.dims = dims_of(parts.body, parts.screen);
    model.screen_aspect = model.dims.screen_half_w / model.dims.screen_half_h;
    model.body = std::move(parts.body);
    model.screen = std::move(parts.screen);
    return model;
}

}  // namespace engine::model
