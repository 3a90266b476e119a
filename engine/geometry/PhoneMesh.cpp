#include "engine/geometry/PhoneMesh.h"

#include <cmath>

#include "engine/geometry/DuoBody.h"
#include "engine/geometry/DuoScreens.h"
#include "engine/geometry/Laptop.h"
#include "engine/geometry/Monitor.h"
#include "engine/geometry/MonitorXdr.h"
#include "engine/geometry/Outline.h"
#include "engine/geometry/PhoneBody.h"
#include "engine/geometry/Watch.h"

namespace engine::mesh {

namespace {

duo::FoldState open_flat_phone() { return duo::state_at(duo::Foldcast::open, {}, 180.0f, 0.0); }

Vertex plain(Vec3 pos, Vec3 normal, float mat) {
    Vertex v;
    v.pos = pos;
    v.normal = normal;
    v.material = mat;
    return v;
}

std::vector<Vec2> screen_boundary(const PhoneDims& d, float rs) {
    const float sw = d.screen_half_w, sh = d.screen_half_h;
    std::vector<Vec2> pts;
    if (d.size == DeviceSize::monitor || d.size == DeviceSize::monitorXdr) return {{sw, sh}, {-sw, sh}, {-sw, -sh}, {sw, -sh}};
    if (d.size == DeviceSize::laptop) {
        // Rounded top corners, square bottom ones.
        for (const OutlineEntry& e : outline(32, sw, sh, rs))
            pts.push_back(e.p.y <= rs - sh + 0.000001f ? Vec2{signum(e.p.x) * sw, -sh} : e.p);
        return pts;
    }
    for (const OutlineEntry& e : squircle_outline(64, sw, sh, rs)) pts.push_back(e.p);
    return pts;
}

}  // namespace

Mesh screen_fan(const PhoneDims& d) {
    const float sw = d.screen_half_w, sh = d.screen_half_h, z = d.screen_z;
    const float rs = std::fmax(d.corner_r - d.bezel, 0.002f);
    // On a laptop with a lid the screen turns with the lid.
    const float mat = material::GLASS + (d.laptop ? laptop::LID : 0.0f);
    const std::vector<Vec2> pts = screen_boundary(d, rs);
    Mesh m;
    m.vertices.reserve(pts.size());
    for (Vec2 p : pts) {
        Vertex v = plain({p.x, p.y, z}, {0, 0, 1}, mat);
        v.uv = {(sw + p.x) / (2.0f * sw), 1.0f - (sh + p.y) / (2.0f * sh)};
        m.vertices.push_back(v);
    }
    const auto ears = compact_ears(pts);
    if (!ears.empty()) {
        for (const auto& t : ears) m.indices.insert(m.indices.end(), t.begin(), t.end());
        return m;
    }
    // Not convex: a fan from the centre.
    const auto n = static_cast<uint32_t>(pts.size());
    Vertex centre = plain({0, 0, z}, {0, 0, 1}, mat);
    centre.uv = {0.5f, 0.5f};
    m.vertices.push_back(centre);
    for (uint32_t i = 0; i < n; ++i) m.indices.insert(m.indices.end(), {n, i, (i + 1) % n});
    return m;
}

Mesh flat_slab(const PhoneDims& dims) {
    const Outline o = squircle_outline(48, dims.half_w, dims.half_h, dims.corner_r);
    const float d = dims.half_depth, e = dims.edge_r;
    const auto n = static_cast<uint32_t>(o.size());
    Mesh m;
    // Side band: from the back face round the wall to the front face.
    for (int half = 0; half < 2; ++half) {
        for (int i = 0; i <= 12; ++i) {
            const float a = static_cast<float>(i) / 12.0f * FRAC_PI_2 - (half == 0 ? FRAC_PI_2 : 0.0f);
            const float ca = std::cos(a), sa = std::sin(a);
            const float in = e - e * ca;
            const float z = half == 0 ? e - d + e * sa : d - e + e * sa;
            for (const OutlineEntry& oe : o) {
                const Vec2 p = oe.p - oe.n * in;
                m.vertices.push_back(plain({p.x, p.y, z}, normalize_or_zero(Vec3{oe.n.x * ca, oe.n.y * ca, sa}),
                                           material::METAL_FRAME));
            }
        }
    }
    for (uint32_t k = 0; k < 25; ++k) {
        for (uint32_t j = 0; j < n; ++j) {
            const uint32_t a = k * n + j, b = k * n + (j + 1) % n, c = (k + 1) * n + (j + 1) % n, dd = (k + 1) * n + j;
            m.indices.insert(m.indices.end(), {a, b, c, a, c, dd});
        }
    }
    // Front (glass) and back faces, fans over the outline inset by the edge.
    for (int face = 0; face < 2; ++face) {
        const bool front = face == 0;
        const float z = front ? d : -d;
        const Vec3 normal{0, 0, front ? 1.0f : -1.0f};
        const float mat = front ? material::GLASS : material::BACK;
        const uint32_t centre = next_index(m);
        m.vertices.push_back(plain({0, 0, z}, normal, mat));
        for (const OutlineEntry& oe : o) {
            const Vec2 p = oe.p - oe.n * e;
            m.vertices.push_back(plain({p.x, p.y, z}, normal, mat));
        }
        for (uint32_t j = 0; j < n; ++j) {
            const uint32_t a = centre + 1 + j, b = centre + 1 + (j + 1) % n;
            if (front) m.indices.insert(m.indices.end(), {centre, a, b});
            else m.indices.insert(m.indices.end(), {centre, b, a});
        }
    }
    return m;
}

namespace {
// The sizes built with a detailed phone or tablet body when not flat.
bool detailed_phone(DeviceSize s) {
    return s == DeviceSize::pro || s == DeviceSize::proMax || s == DeviceSize::android || s == DeviceSize::pixelXl ||
           s == DeviceSize::galaxy;
}
}  // namespace

Mesh phone_body_island(const PhoneDims& dims, DeviceColor colour, bool logo, std::array<float, 3> island) {
    if (dims.size == DeviceSize::duo) return duo::body(open_flat_phone(), colour, logo, dims.flat);
    if (!dims.flat && detailed_phone(dims.size)) return hardware::detailed_body_island(dims, colour, logo, island);
    if (!dims.flat) {
        switch (dims.size) {
            case DeviceSize::laptop: return laptop::body(dims, colour, logo);
            case DeviceSize::watch:
            case DeviceSize::watchUltra: return watch::body(dims, colour);
            case DeviceSize::monitor: return monitor::body(dims, colour);
            case DeviceSize::monitorXdr: return monitor_xdr::body(dims, colour, logo);
            default: break;
        }
    }
    // A flat device, and any size whose detailed body is not built here, is the plain slab.
    return flat_slab(dims);
}

Mesh phone_screen(const PhoneDims& dims) {
    if (dims.size == DeviceSize::duo) return duo::inner_screen(open_flat_phone());
    if (!dims.flat && (dims.size == DeviceSize::watch || dims.size == DeviceSize::watchUltra))
        return watch::screen(dims);
    return screen_fan(dims);
}

}  // namespace engine::mesh
