#include "engine/geometry/Laptop.h"

#include <algorithm>
#include <cmath>

#include "engine/geometry/FrameDetails.h"
#include "engine/geometry/LogoOutline.h"
#include "engine/geometry/Outline.h"

namespace engine::laptop {

using mesh::LaptopBase;
using mesh::Mesh;
using mesh::Outline;
using mesh::PhoneDims;
using mesh::Vertex;

namespace {

Vec3 scaled_capped(Vec3 c, float f) {
    return {std::fmin(c.x * f, 0.95f), std::fmin(c.y * f, 0.95f), std::fmin(c.z * f, 0.95f)};
}

struct Palette {
    Surface aluminium, bright_edge, brighter_edge, logo, trackpad;

    explicit Palette(DeviceColor colour) {
        aluminium = colour == DeviceColor::black ? Surface{3, {0.1f, 0.1f, 0.11f}, {0.55f, 0.42f}}
                                                 : Surface{3, {0.5f, 0.51f, 0.53f}, {0.55f, 0.36f}};
        bright_edge = {aluminium.material, scaled_capped(aluminium.color, 1.35f), aluminium.pbr};
        brighter_edge = {aluminium.material, scaled_capped(aluminium.color, 1.9f), aluminium.pbr};
        const float g = aluminium.color.x < 0.3f ? 0.17f : 0.07f;
        logo = {3, {g, g, 1.03f * g}, {1, 0.1f}};
        const Vec3 a = aluminium.color;
        trackpad = {3, {0.62f * a.x, 0.62f * a.y, 0.64f * a.z}, {0.3f, 0.5f}};
    }
};

constexpr Surface SCREEN_BORDER{1, {1, 0, 0}, {0, 0}};
constexpr Surface NOTCH{3, {0.012f, 0.012f, 0.014f}, {0, 0.32f}};
constexpr Surface CAMERA_GLASS{7, {0.0035f, 0.005f, 0.014f}, {0, 0.09f}};
constexpr Surface CAMERA_PUPIL{7, {0.0008f, 0.001f, 0.002f}, {0, 0.09f}};
constexpr Surface HINGE{3, {0.005f, 0.005f, 0.006f}, {0, 0.7f}};
constexpr Surface WELL_WALL{3, {0.004f, 0.004f, 0.005f}, {0, 0.85f}};
constexpr Surface WELL_FLOOR{3, {0.0068f, 0.0068f, 0.0078f}, {0, 0.5f}};
constexpr Surface GRILLE_HOLE{3, {0.02f, 0.02f, 0.022f}, {0, 0.8f}};
constexpr Surface TRACKPAD_GAP{3, {0.02f, 0.02f, 0.022f}, {0, 0.7f}};
constexpr Surface PORT{3, {0.008f, 0.008f, 0.009f}, {0, 0.6f}};

Affine at(Vec3 p) { return Affine::translation(p); }

void set_uv_x(Mesh& m, size_t from, float x) {
    for (size_t i = from; i < m.vertices.size(); ++i) m.vertices[i].uv.x = x;
}

// A flat mark from a closed outline, seen from both sides.
void print(Mesh& m, const std::vector<Vec2>& pts, float y, float z, const Surface& s) {
    const uint32_t base = mesh::next_index(m);
    for (Vec2 p : pts) m.vertices.push_back(surface_vertex({-p.x, y + p.y, z}, {0, 0, -1}, s));
    for (const auto& t : hardware::ears(pts)) {
        const uint32_t a = base + t[0], b = base + t[1], c = base + t[2];
        m.indices.insert(m.indices.end(), {a, b, c, a, c, b});
    }
}

void lid(Mesh& m, const PhoneDims& d, const Palette& p, bool logo) {
    slab(m, at({0, mm(-3), 0}), {SCREEN_BORDER, p.aluminium, p.aluminium}, d.half_w, d.half_h + mm(3), d.corner_r,
         d.half_depth, d.edge_r);
    const float sh = d.screen_half_h, sz = d.screen_z;
    slab(m, at({0, sh - mm(2), sz + 0.0006f}), ShellFaces::all(NOTCH), mm(19), mm(5), mm(2), 0.0004f, 0.0001f);
    slab(m, at({0, sh - mm(2.9f), sz + 0.0011f}), ShellFaces::all(CAMERA_GLASS), mm(1.3f), mm(1.3f), mm(1.3f),
         0.00005f, 0.00001f);
    slab(m, at({0, sh - mm(2.9f), sz + 0.0012f}), ShellFaces::all(CAMERA_PUPIL), mm(0.55f), mm(0.55f), mm(0.55f),
         0.00005f, 0.00001f);
    if (!logo) return;
    const float z = -d.half_depth - 0.0003f;
    print(m, mesh::logo_body({-0.171f, -0.21f}, {0.171f, 0.1085f}), mm(-3), z, p.logo);
    print(m, mesh::logo_leaf({-0.0017f, 0.1131f}, {0.0841f, 0.21f}), mm(-3), z, p.logo);
}

class Base {
public:
    Base(Mesh& m, const PhoneDims& d, const Palette& p, Lettering& lettering)
        : m_(m), d_(d), b_(*d.laptop), p_(p), f_(base_frame(b_)), k_(key_unit(d)), lettering_(lettering) {}

    void build() {
        deck();
        hinge_barrel();
        finger_notch();
        const size_t well_from = m_.vertices.size();
        well();
        grilles();
        Keyboard(m_, f_, k_, lettering_).build();
        well_shadows(well_from);
        trackpad();
        ports();
    }

private:
    Affine deck_place() const { return f_.flat(0, b_.depth / 2.0f, -b_.thickness / 2.0f); }

    // The well outline in the deck's own plane (its y points back to the hinge).
    Outline well_outline() const {
        return mesh::moved(mesh::outline(4, 7.25f * k_ + mm(1.5f), 3.0f * k_ + mm(1.5f), mm(9)),
                           {0, b_.depth / 2.0f - (keys::FIRST_ROW + 3.0f * k_)});
    }

    void deck() {
        const float depth = b_.depth;
        ShellSpec spec;
        spec.side_shadow = [](float t) {
            const float fade = 1.0f - std::fmin(std::fmax((t - 0.86f) / 0.14f, 0.0f), 1.0f);
            // t can pass 1 by a rounding step at the top edge; the power needs a base of at least 0.
            return (0.5f * std::pow(std::fmax(1.0f - t, 0.0f), 1.1f) + 0.45f) * fade;
        };
        spec.top_shadow = [depth](Vec2 q) { return 0.32f * std::fmin(std::fmax(q.y / depth + 0.5f, 0.0f), 1.0f); };
        spec.bottom_r = mm(3.6f);
        spec.top_r = mm(1.2f);
        for (const mesh::OutlineEntry& e : well_outline()) spec.hole.push_back(e.p);
        spec.bottom_shadow = 0.9f;
        shell(m_, deck_place(), ShellFaces::all(p_.aluminium), spec, d_.half_w, depth / 2.0f, mm(9),
              b_.thickness / 2.0f);
    }

    // In the lid's space but fixed: it does not turn with the lid.
    void hinge_barrel() {
        const size_t from = m_.vertices.size();
        slab(m_, at({0, -d_.half_h - mm(6) + mm(1.5f), -0.004717f}), ShellFaces::all(HINGE), 0.84f * d_.half_w, mm(3),
             mm(2.5f), 1.3f * d_.half_depth, mm(1.2f));
        set_uv_x(m_, from, 0.82f);
    }

    void finger_notch() {
        slab(m_, f_.flat(0, b_.depth - mm(0.8f), 0.0006f), ShellFaces::all(p_.bright_edge), mm(30), mm(0.9f),
             mm(0.9f), 0.0006f, 0.00002f);
        const size_t from = m_.vertices.size();
        const Affine front{{1, 0, 0}, f_.u, f_.f, f_.at(0, b_.depth + 0.0008f, mm(-2))};
        slab(m_, front, ShellFaces::all(p_.brighter_edge), mm(29), mm(1.5f), mm(1.5f), 0.0002f, 0.00005f);
        const Vec3 n = mesh::normalize_or_zero(f_.u * 0.8f + f_.f * 0.6f);
        for (size_t i = from; i < m_.vertices.size(); ++i) m_.vertices[i].normal = n;
    }

    void well() {
        const Outline o = well_outline();
        const Affine deck = deck_place();
        const float top = b_.thickness / 2.0f, floor = top - mm(1.4f);
        const size_t n = o.size();
        const uint32_t wall = mesh::next_index(m_);
        for (size_t k = 0; k < n; ++k) {
            const Vec2 e = mesh::normalize_or_zero(o[(k + 1) % n].p - o[(k + n - 1) % n].p);
            const Vec3 inward = placed_normal(deck, {-e.y, e.x, 0});
            for (float z : {top, floor})
                m_.vertices.push_back(surface_vertex(deck.point({o[k].p.x, o[k].p.y, z}), inward, WELL_WALL));
        }
        for (uint32_t k = 0; k < n; ++k) {
            const uint32_t a = wall + 2 * k, b = wall + 2 * static_cast<uint32_t>((k + 1) % n);
            mesh::wind_triangle(m_, a, a + 1, b + 1);
            mesh::wind_triangle(m_, a, b + 1, b);
        }
        Vec2 mean;
        for (const mesh::OutlineEntry& e : o) mean = mean + e.p;
        mean = mean * (1.0f / static_cast<float>(n));
        const uint32_t c = mesh::next_index(m_);
        m_.vertices.push_back(surface_vertex(deck.point({mean.x, mean.y, floor}), f_.u, WELL_FLOOR));
        for (const mesh::OutlineEntry& e : o)
            m_.vertices.push_back(surface_vertex(deck.point({e.p.x, e.p.y, floor}), f_.u, WELL_FLOOR));
        for (uint32_t k = 0; k < n; ++k)
            m_.indices.insert(m_.indices.end(), {c, c + 1 + k, c + 1 + static_cast<uint32_t>((k + 1) % n)});
    }

    void grilles() {
        const float o = std::fmax(std::fmin((d_.half_w - 7.25f * k_ - mm(1.5f) - mm(6)) / 2.0f, mm(7)), 0.004f);
        const float centre = 7.25f * k_ + mm(1.5f) + mm(2.5f) + o;
        const float q = mm(1.35f);
        const int rows = std::max(static_cast<int>(std::floor(6.0f * k_ / q)), 1);
        const int columns = std::max(static_cast<int>(std::floor(2.0f * o / q)), 1);
        for (float side : {-1.0f, 1.0f}) {
            const float p = side * centre;
            for (int col = 0; col < columns; ++col) {
                for (int row = 0; row < rows; ++row) {
                    const float stagger = row % 2 == 1 ? 0.5f : 0.0f;
                    const float x = p - o + (static_cast<float>(col) + 0.5f + stagger) * q;
                    if (std::fabs(x - p) > o) continue;
                    const float dist = keys::FIRST_ROW + (static_cast<float>(row) + 0.5f) * q;
                    slab(m_, f_.flat(x, dist, 0.0003f), ShellFaces::all(GRILLE_HOLE), mm(0.32f), mm(0.32f), mm(0.3f),
                         0.0002f, 0.00005f);
                }
            }
        }
    }

    // Baked darkening inside the well, by what each part is made of.
    void well_shadows(size_t from) {
        for (size_t i = from; i < m_.vertices.size(); ++i) {
            Vertex& v = m_.vertices[i];
            if (v.color == WELL_WALL.color) v.uv.x = 0.96f;
            else if (v.color == WELL_FLOOR.color) v.uv.x = 0.72f;
            else if (v.color == keys::SENSOR_DISC.color) v.uv.x = 0.8f;
        }
    }

    void trackpad() {
        const float w = std::fmin(0.9f * d_.half_w, mm(131));
        const float half_d = std::fmin(0.38f * b_.depth, mm(82)) / 2.0f;
        const float dist = std::fmax(b_.depth - mm(4.5f) - half_d, 6.0f * k_ + keys::FIRST_ROW + mm(5) + half_d);
        slab(m_, f_.flat(0, dist, 0.0006f), ShellFaces::all(p_.trackpad), w / 2.0f, half_d, mm(4), 0.0006f, 0.00005f);
        const size_t from = m_.vertices.size();
        slab(m_, f_.flat(0, dist, 0.0004f), ShellFaces::all(TRACKPAD_GAP), w / 2.0f + mm(0.3f), half_d + mm(0.3f),
             mm(4.3f), 0.0004f, 0.00005f);
        set_uv_x(m_, from, 0.8f);
    }

    void ports() {
        struct Port {
            float side, d, hw, hh, corner;
        };
        const Port list[] = {{-1, 28, 8.5f, 1.3f, 1.3f}, {-1, 47, 4.2f, 1.3f, 1.3f}, {-1, 60, 4.2f, 1.3f, 1.3f},
                             {-1, 175, 1.8f, 1.8f, 1.8f}, {1, 30, 7, 2.2f, 0.7f},     {1, 50, 4.2f, 1.3f, 1.3f},
                             {1, 168, 12, 1, 0.6f}};
        for (const Port& p : list) {
            // Facing out of its side; the right side's frame runs back along -f
            // so that it stays right-handed and its faces look outwards.
            const Vec3 out{p.side, 0, 0};
            const Affine place{f_.f * -p.side, f_.u, out, f_.at(p.side * (d_.half_w + 0.00005f), mm(p.d), -b_.thickness / 2.0f)};
            slab(m_, place, ShellFaces::all(PORT), mm(p.hw), mm(p.hh), mm(p.corner), 0.00015f, 0.00005f);
        }
    }

    Mesh& m_;
    const PhoneDims& d_;
    const LaptopBase& b_;
    const Palette& p_;
    BaseFrame f_;
    float k_;
    Lettering& lettering_;
};

}  // namespace

BaseFrame base_frame(const LaptopBase& b) {
    const float s = std::sin(b.lean), c = std::cos(b.lean);
    return {{0, b.hinge_y, b.hinge_z}, {0, -s, c}, {0, c, s}};
}

float key_unit(const PhoneDims& d) { return std::fmin(2.0f * d.half_w * 0.885f / 14.5f, mm(18.8f)); }

Affine floor_mirror(const LaptopBase& b) {
    const float s = std::sin(b.lean), c = std::cos(b.lean);
    const Vec3 n{0, c, s};
    const Vec3 p{0, b.hinge_y - b.thickness * c, b.hinge_z - b.thickness * s};
    auto reflect = [&](Vec3 v) { return v - n * (2.0f * mesh::dot(v, n)); };
    return {reflect({1, 0, 0}), reflect({0, 1, 0}), reflect({0, 0, 1}), n * (2.0f * mesh::dot(p, n))};
}

Mesh body(const PhoneDims& dims, DeviceColor colour, bool logo, Lettering& lettering) {
    Mesh m;
    const Palette palette(colour);
    lid(m, dims, palette, logo);
    if (!dims.laptop) return m;
    for (Vertex& v : m.vertices) v.material += LID;
    Base(m, dims, palette, lettering).build();
    return m;
}

Mesh body(const PhoneDims& dims, DeviceColor colour, bool logo) {
    Lettering lettering;
    return body(dims, colour, logo, lettering);
}

}  // namespace engine::laptop
