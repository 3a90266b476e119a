#include "engine/geometry/PhoneBody.h"

#include <cmath>

#include "engine/geometry/Android.h"
#include "engine/geometry/FrameDetails.h"
#include "engine/geometry/ProPhone.h"
#include "engine/geometry/Tablet.h"
#include "engine/util/Num.h"

namespace engine::hardware {

using mesh::Outline;
using mesh::PhoneDims;

namespace {

Vec3 min1(Vec3 v) { return {std::fmin(v.x, 1.0f), std::fmin(v.y, 1.0f), std::fmin(v.z, 1.0f)}; }

BodyColours pro_colours(DeviceColor c) {
    switch (c) {
        case DeviceColor::black:
        case DeviceColor::obsidian: return {{0.024f, 0.025f, 0.028f}, {0.028f, 0.029f, 0.032f}};
        case DeviceColor::blue:
        case DeviceColor::cobaltViolet: return {{0.050f, 0.075f, 0.150f}, {0.058f, 0.086f, 0.168f}};
        case DeviceColor::orange: return {{0.780f, 0.250f, 0.075f}, {0.820f, 0.290f, 0.100f}};
        case DeviceColor::burgundy: return {{0.115f, 0.015f, 0.030f}, {0.128f, 0.018f, 0.034f}};
        case DeviceColor::glacier:
        case DeviceColor::moonstone:
        case DeviceColor::jade: return {{0.360f, 0.445f, 0.545f}, {0.390f, 0.475f, 0.575f}};
        default: return {{0.540f, 0.545f, 0.560f}, {0.580f, 0.582f, 0.588f}};
    }
}

BodyColours android_colours(DeviceColor c) {
    switch (c) {
        case DeviceColor::silver:
        case DeviceColor::porcelain:
        case DeviceColor::silverShadow:
        case DeviceColor::white: return {{0.70f, 0.67f, 0.61f}, {0.76f, 0.72f, 0.63f}};
        case DeviceColor::blue:
        case DeviceColor::glacier:
        case DeviceColor::moonstone: return {{0.36f, 0.41f, 0.47f}, {0.18f, 0.22f, 0.27f}};
        case DeviceColor::jade: return {{0.58f, 0.66f, 0.57f}, {0.55f, 0.67f, 0.55f}};
        default: return {{0.100f, 0.108f, 0.108f}, {0.027f, 0.032f, 0.032f}};
    }
}

BodyColours galaxy_colours(DeviceColor c) {
    switch (c) {
        case DeviceColor::silver:
        case DeviceColor::porcelain:
        case DeviceColor::silverShadow: return {{0.45f, 0.46f, 0.48f}, {0.40f, 0.41f, 0.43f}};
        case DeviceColor::white: return {{0.62f, 0.62f, 0.62f}, {0.80f, 0.80f, 0.79f}};
        case DeviceColor::blue:
        case DeviceColor::burgundy:
        case DeviceColor::moonstone:
        case DeviceColor::cobaltViolet: return {{0.14f, 0.12f, 0.26f}, {0.097f, 0.080f, 0.216f}};
        default: return {{0.024f, 0.025f, 0.028f}, {0.028f, 0.029f, 0.032f}};
    }
}

bool is_pro(DeviceSize s) { return s == DeviceSize::pro || s == DeviceSize::proMax; }

// Straight walls of the 260-entry body outline, by the entry that starts them.
constexpr uint32_t RIGHT_WALL = 259, TOP_WALL = 64, LEFT_WALL = 129, BOTTOM_WALL = 194;

struct OpenWalls {
    std::array<uint32_t, 3> walls{};
    uint32_t count = 0;
};

OpenWalls open_walls(Family f, bool landscape) {
    switch (f) {
        case Family::pro_phone:
            return landscape ? OpenWalls{{TOP_WALL, BOTTOM_WALL, RIGHT_WALL}, 3}
                             : OpenWalls{{RIGHT_WALL, LEFT_WALL, BOTTOM_WALL}, 3};
        case Family::android_phone:
            return landscape ? OpenWalls{{TOP_WALL, RIGHT_WALL, 0}, 2} : OpenWalls{{RIGHT_WALL, BOTTOM_WALL, 0}, 2};
        default:
            return landscape ? OpenWalls{{LEFT_WALL, TOP_WALL, RIGHT_WALL}, 3}
                             : OpenWalls{{TOP_WALL, RIGHT_WALL, BOTTOM_WALL}, 3};
    }
}

// Frame, front glass with its rounded border, and the closed back.
void shell(Builder& b, const PhoneDims& d, const OpenWalls& open) {
    const Outline o = mesh::squircle_outline(64, d.half_w, d.half_h, d.corner_r);
    b.sweep_leaving_normals(o, shell_profile(d), b.finishes[0], open.walls, open.count);
    const float e = d.edge_r, hd = d.half_depth;
    b.sweep_leaving_normals(o,
                            {{-e, hd, 0.34f, 0.94f},
                             {-e - 0.0012f, hd + 0.00072f, 0.16f, 0.987f},
                             {-e - 0.0024f, hd + 0.001f, 0, 1}},
                            FRONT_GLASS);
    b.cap_facing(o, {0, 0, 1}, FRONT_GLASS, -e - 0.0024f, hd + 0.001f);
    b.cap_facing(o, {0, 0, -1}, b.finishes[0], -e, -hd);
}

// The plastic bands crossing the metal rail, in the family's rotation alone.
void antenna_bands(Builder& b, const BodyFrame& fr, Family family) {
    const float L = fr.L, S = fr.S, t = fr.t;
    const bool pro = family == Family::pro_phone;
    const float w = (pro ? 0.0065f : 0.006f) * L;
    const float y0 = std::fmin(L - t - 0.05f * L, (pro ? 0.8f : 0.82f) * L);
    b.place = fr.turn;
    const std::vector<ProfileRow> rows = shell_profile(*fr.dims);
    antenna_band(b, rows, {S, y0, 0}, {1, 0, 0}, {0, w, 0});
    antenna_band(b, rows, {S, -y0, 0}, {1, 0, 0}, {0, w, 0});
    antenna_band(b, rows, {-S, y0, 0}, {-1, 0, 0}, {0, w, 0});
    antenna_band(b, rows, {-S, -y0, 0}, {-1, 0, 0}, {0, w, 0});
    if (!pro) return;
    const float x0 = std::fmin(0.62f * (S - t), 0.21f * L);
    antenna_band(b, rows, {x0, L, 0}, {0, 1, 0}, {w, 0, 0});
    antenna_band(b, rows, {-x0, -L, 0}, {0, -1, 0}, {w, 0, 0});
}

// One millimetre in units of the body's long half extent.
float android_mm(DeviceSize s) {
    switch (s) {
        case DeviceSize::pixelXl: return 0.012285012f;
        case DeviceSize::galaxy: return 0.012224939f;
        default: return 0.013089005f;
    }
}

void android_family(Builder& b, const BodyFrame& fr, bool logo) {
    const PhoneDims& d = *fr.dims;
    const AndroidInputs in{
        .half_depth = d.half_depth,
        .dims = &d,
        .L = fr.L,
        .short_ratio = fr.S / fr.L,
        .corner = d.corner_r / fr.L,
        .frame = b.finishes[0],
        .button = b.finishes[1],
        .back = b.finishes[3],
        .galaxy = d.size == DeviceSize::galaxy,
        .mm = android_mm(d.size),
        .logo = logo,
        .side_height = d.half_depth - d.edge_r,
        .long_end = 1.0f - fr.t / fr.L,
        .short_end = fr.S / fr.L - fr.t / fr.L,
    };
    android_hardware(b, in);
}

}  // namespace

BodyColours body_colours(DeviceSize size, DeviceColor colour) {
    switch (size) {
        case DeviceSize::android:
        case DeviceSize::pixelXl: return android_colours(colour);
        case DeviceSize::galaxy: return galaxy_colours(colour);
        default: return pro_colours(colour);
    }
}

std::array<Finish, 8> body_palette(DeviceSize size, DeviceColor colour, bool tall) {
    const auto [F, B] = body_colours(size, colour);
    const float m = (F.x + F.y + F.z) / 3.0f;
    const Vec3 band = (F * 0.6f + Vec3{m, m, m} * 0.4f) * 0.8f + Vec3{0.01f, 0.01f, 0.01f};
    std::array<Finish, 8> p{{
        {0.62f, 0.44f, 3, F, 1.0f},
        {0.62f, 0.34f, 3, min1(F * 1.03f), 1.0f},
        {1.0f, 0.22f, 3, min1(F * 0.92f), 0},
        {0.36f, 0.28f, 3, B, 0.2f},
        {0.5f, 0.5f, 3, band, 0},
        {1.0f, 0.30f, 3, min1(F * 0.85f), 0},
        {1.0f, 0.10f, 3, min1(F * 0.78f), 0},
        {0.40f, 0.24f, 3, min1(B * 1.2f + Vec3{0.03f, 0.03f, 0.03f}), 0},
    }};
    if (!tall) return p;
    auto frosted = [&](float rough) {
        p[3].metal = 0;
        p[3].rough = rough;
        p[3].material = mesh::material::FROSTED;
        p[3].grain = 0;
    };
    if (is_pro(size)) {
        p[0] = {0.82f, 0.39f, 3, p[0].color, 0};
        p[1] = {0.82f, 0.34f, 3, p[1].color, 0};
        frosted(0.40f);
    } else if (size == DeviceSize::galaxy) {
        const float k = colour == DeviceColor::black ? 0.7f : 1.0f;
        p[0] = {0.85f, 0.34f, 3, F * k, 0};
        p[1] = {0.85f, 0.30f, 3, F * k, 0};
        frosted(0.42f);
        p[3].color = B * k;
    } else {
        p[0] = {1.0f, 0.2f, 3, p[0].color, 0};
        p[1] = {1.0f, 0.16f, 3, p[1].color, 0};
        frosted(0.42f);
    }
    return p;
}

Family family_of(const PhoneDims& dims) {
    if (mesh::screen_elongation(dims) < mesh::TALL_SCREEN) return Family::tablet;
    return is_pro(dims.size) ? Family::pro_phone : Family::android_phone;
}

BodyFrame BodyFrame::of(const PhoneDims& d) {
    BodyFrame f;
    f.dims = &d;
    f.L = std::fmax(d.half_w, d.half_h);
    f.S = std::fmin(d.half_w, d.half_h);
    f.t = std::fmin(std::fmin(1.2515f * d.corner_r, 0.99f * f.S), 0.99f * f.L);
    f.landscape = d.half_w > d.half_h;
    const float L = f.L;
    if (f.landscape) {
        f.frame = {{0, L, 0}, {-L, 0, 0}, {0, 0, 1}, {}};
        f.turn = {{0, 1, 0}, {-1, 0, 0}, {0, 0, 1}, {}};
    } else {
        f.frame = {{L, 0, 0}, {0, L, 0}, {0, 0, 1}, {}};
    }
    return f;
}

mesh::Affine BodyFrame::back() const {
    return frame.then({{-1, 0, 0}, {0, 1, 0}, {0, 0, -1}, {0, 0, -dims->half_depth}});
}

mesh::Mesh detailed_body_island(const PhoneDims& dims, DeviceColor colour, bool logo, std::array<float, 3> island) {
    const Family family = family_of(dims);
    const BodyFrame fr = BodyFrame::of(dims);
    Builder b;
    // About what each family comes to, so the lists grow once.
    const size_t expected = family == Family::pro_phone ? 66000 : family == Family::tablet ? 46000 : 50000;
    b.mesh.vertices.reserve(expected);
    b.mesh.indices.reserve(3 * expected);
    b.finishes = body_palette(dims.size, colour, family != Family::tablet);
    shell(b, dims, open_walls(family, fr.landscape));
    b.place = fr.frame;
    switch (family) {
        case Family::tablet: tablet_family(b, fr, logo); break;
        case Family::android_phone: android_family(b, fr, logo); break;
        case Family::pro_phone:
            pro_back(b, fr, logo);
            pro_sides_bottom_front(b, fr, island);
            break;
    }
    if (family != Family::tablet) antenna_bands(b, fr, family);
    b.place = {};
    return std::move(b.mesh);
}

Outline circle(int n, float r) {
    Outline o;
    o.reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        const float a = 2.0f * mesh::PI * static_cast<float>(i) / static_cast<float>(n);
        const Vec2 u{std::cos(a), std::sin(a)};
        o.push_back({u * r, u});
    }
    return o;
}

}  // namespace engine::hardware
