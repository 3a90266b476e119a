// The sides, bottom and front of a pro phone: buttons set in dark wells along
// the long sides, the bottom wall's port, holes and screws, the earpiece slot
// and the display island with the front camera.
#include <cmath>

#include "engine/geometry/ProPhone.h"
#include "engine/util/Num.h"

namespace engine::hardware {

using mesh::Outline;

namespace {

constexpr Finish WELL_FLOOR{0, 0.8f, 3, {0.004f, 0.004f, 0.004f}, 0};
constexpr Finish SIDE_HOLE{0, 0.8f, 3, {0.004f, 0.004f, 0.004f}, 0};
constexpr Finish PORT_TONGUE{0, 0.5f, 3, {0.1f, 0.1f, 0.11f}, 0};
constexpr Finish EARPIECE{0, 0.09f, 7, {0.0004f, 0.0004f, 0.0004f}, 0};
constexpr Finish ISLAND{0, 0.09f, 7, {0.001f, 0.0012f, 0.0015f}, 0};
constexpr Finish CAMERA_LENS{0, 0.09f, 7, {0.0035f, 0.005f, 0.014f}, 0};
constexpr Finish SIDE_CAMERA_PUPIL{0, 0.09f, 7, {0.0008f, 0.001f, 0.002f}, 0};

// Below this height a button is flush with the wall.
constexpr float FLUSH = 0.002f;

// The flat band of the side wall: half of it across the wall (z from -band to band).
float wall_band(const BodyFrame& fr) { return fr.dims->half_depth - 1.7857143f * fr.dims->edge_r; }

// The side frame of the right (s = +1) or left (s = -1) long side: x along the
// wall towards the top (units of L), y across it (device units), z outwards.
mesh::Affine side_frame(const BodyFrame& fr, int s) {
    const float sf = static_cast<float>(s);
    const mesh::Affine& f = fr.frame;
    return {f.ay, Vec3{0, 0, sf}, f.ax * (sf / fr.L), f.point({sf * fr.S / fr.L, 0, 0})};
}

// The bottom frame: x along the bottom edge, y towards the front, z down and
// out; all scaled by the size's scale.
mesh::Affine bottom_frame(const BodyFrame& fr) {
    const float sc = fr.dims->scale;
    const mesh::Affine& f = fr.frame;
    return {f.ax * sc, Vec3{0, 0, sc}, f.ay * (-sc / fr.L), f.point({0, -1, 0})};
}

// A button in its dark well, the placement at the button's position.
void button_in_well(Builder& b, const SideButton& btn, float bw) {
    const float saved = b.shadow;
    const float hl = btn.half_length;
    const Outline h = mesh::outline(20, hl + 0.0022f, bw + 0.0022f, 0.98f * (bw + 0.0022f));
    const bool flush = btn.height < FLUSH;
    Finish lip = b.finishes[2];
    if (!flush) {
        b.shadow = 0.42f;
        lip = b.finishes[0];
        lip.metal *= 0.75f;
        lip.rough = 0.62f;
    }
    b.sweep(h, {{0.001f, 0}, {0, -0.001f}}, lip);
    const float before_wall = b.shadow;
    b.shadow = 0.45f;
    b.sweep(h, {{0, -0.001f}, {0, -0.0028f}}, b.finishes[0]);
    b.shadow = 0.8f;
    b.sweep(h, {{0, -0.0028f}, {0, -0.007f}}, b.finishes[0]);
    b.shadow = before_wall;
    b.cap_facing(h, {0, 0, 1}, WELL_FLOOR, 0, -0.007f);
    b.shadow = saved;

    const mesh::Affine at = b.place;
    b.place = at.then(mesh::Affine::translation({0, 0, -0.007f}));
    const Outline pad = mesh::outline(20, hl, bw, 0.98f * bw);
    if (flush) {
        b.glass = true;  // drawn as seen through a glass cover
        b.pad(pad, btn.finish, btn.height + 0.007f, 0.0008f);
        b.glass = false;
    } else {
        b.pad(pad, btn.finish, btn.height + 0.007f, 0.0032f);
    }
    b.place = at;
}

void side(Builder& b, const BodyFrame& fr, int s) {
    const float band = wall_band(fr), bw = band / 2.0f;
    const float c = 1.0f - fr.t / fr.L;
    const std::vector<SideButton> buttons = side_buttons(b.finishes, fr, s);
    const mesh::Affine frame = side_frame(fr, s);
    b.place = frame;
    std::vector<PanelHole> holes;
    for (const SideButton& btn : buttons) {
        PanelHole hole{btn.position, {}};
        const float hw = btn.half_length + 0.0022f, hh = bw + 0.0022f;
        for (const auto& e : mesh::outline(20, hw, hh, 0.98f * hh))
            hole.points.push_back(e.p + e.n * 0.001f + Vec2{btn.position, 0});
        holes.push_back(std::move(hole));
    }
    b.panel_with_holes(holes, b.finishes[0], -c, -band, c, band);
    for (const SideButton& btn : buttons) {
        b.place = frame.then(mesh::Affine::translation({btn.position, 0, 0}));
        button_in_well(b, btn, bw);
    }
    b.place = fr.frame;
}

struct SideOpening {
    float x;
    Outline outline;
    float clearance, depth;
    bool port;
};

std::vector<SideOpening> bottom_openings(const BodyFrame& fr) {
    const float sc = fr.dims->scale;
    const float d = fr.S / fr.L - fr.t / fr.L;
    const float p = std::fmin(0.55f * wall_band(fr) / sc, 0.0165f);
    const Outline hole = circle(16, 0.0066f);
    auto fits = [&](int n) { return 0.118f + 0.0265f * static_cast<float>(n) + 0.012f < d / sc; };
    std::vector<SideOpening> out;
    for (int n = 3; n >= 0; --n)
        if (fits(n)) out.push_back({-(0.118f + 0.0265f * static_cast<float>(n)), hole, 0.0012f, 0.014f, false});
    out.push_back({0, mesh::outline(10, 0.056f, p, 0.995f * p), 0.003f, 0.034f, true});
    for (int n = 0; n <= 4; ++n)
        if (fits(n)) out.push_back({0.118f + 0.0265f * static_cast<float>(n), hole, 0.0012f, 0.014f, false});
    return out;
}

void dress_opening(Builder& b, const SideOpening& op, float p) {
    const float saved = b.shadow, k = op.clearance, h = op.depth;
    const Finish& wall = b.finishes[op.port ? 5 : 0];
    b.sweep(op.outline, {{k, 0}, {0, -k}}, b.finishes[op.port ? 2 : 0]);
    b.shadow = 0.45f;
    b.sweep(op.outline, {{0, -k}, {0, -0.4f * h}}, wall);
    b.shadow = 0.8f;
    b.sweep(op.outline, {{0, -0.4f * h}, {0, -h}}, wall);
    b.shadow = saved;
    b.cap_facing(op.outline, {0, 0, 1}, SIDE_HOLE, 0, -h);
    if (!op.port) return;
    const mesh::Affine at = b.place;
    b.place = at.then(mesh::Affine::translation({0, 0, -h}));
    b.shadow = 0.25f;
    b.pad(mesh::outline(4, 0.041f, 0.3f * p, 0.25f * p), PORT_TONGUE, 0.72f * h, 0.002f);
    b.shadow = saved;
    b.place = at;
}

void front(Builder& b, const BodyFrame& fr, std::array<float, 3> measured) {
    const mesh::PhoneDims& d = *fr.dims;
    const float Ls = std::fmax(d.screen_half_w, d.screen_half_h) / fr.L;
    const float inner = 1.0f - d.edge_r / fr.L;
    b.place = fr.at({0, (Ls + inner) / 2.0f, d.half_depth + 0.0017f});
    const float q = std::fmax(0.16f * (inner - Ls), 0.0015f);
    b.cap_facing(mesh::outline(6, 0.05f, q, 0.99f * q), {0, 0, 1}, EARPIECE, 0, 0);

    if (const std::optional<Island> is = display_island(fr, measured)) {
        b.place = fr.at({0, is->y, d.screen_z + 0.0012f});
        b.cap_facing(mesh::outline(32, is->half_w, is->half_h, 0.995f * is->half_h), {0, 0, 1}, ISLAND, 0, 0);
        b.place = b.place.then(mesh::Affine::translation({0.5f * is->half_w, 0, 0.0003f}));
        b.cap_facing(circle(32, 0.4f * is->half_h), {0, 0, 1}, CAMERA_LENS, 0, 0.0002f);
        b.cap_facing(circle(24, 0.17f * is->half_h), {0, 0, 1}, SIDE_CAMERA_PUPIL, 0, 0.0004f);
    }
    b.place = fr.frame;
}

}  // namespace

std::vector<SideButton> side_buttons(const std::array<Finish, 8>& palette, const BodyFrame& fr, int s) {
    const float sc = fr.dims->scale;
    const float c = 1.0f - fr.t / fr.L;
    std::vector<SideButton> rows;
    if (s > 0) {
        Finish camera{1.0f, 0.05f, 3, palette[6].color * 0.55f, 0};
        rows = {{1.0f - 1.33f * sc, 0.078f * sc, 0.0006f, camera},
                {1.0f - 0.64f * sc, 0.115f * sc, 0.0062f, palette[1]}};
    } else {
        rows = {{1.0f - 0.75f * sc, 0.066f * sc, 0.0062f, palette[1]},
                {1.0f - 0.57f * sc, 0.066f * sc, 0.0062f, palette[1]},
                {1.0f - 0.385f * sc, 0.036f * sc, 0.0062f, palette[1]}};
    }
    // A side too short for a button leaves crossed bounds; the clamp then
    // settles on the upper one instead of failing.
    for (SideButton& r : rows) {
        const float lim = c - r.half_length - 0.01f;
        r.position = num::clamp(r.position, -lim, lim);
    }
    return rows;
}

void bottom_hardware(Builder& b, const BodyFrame& fr) {
    const float sc = fr.dims->scale;
    const float d = fr.S / fr.L - fr.t / fr.L;
    const float band = wall_band(fr);
    const float p = std::fmin(0.55f * band / sc, 0.0165f);
    const mesh::Affine frame = bottom_frame(fr);
    const std::vector<SideOpening> openings = bottom_openings(fr);
    b.place = frame;
    std::vector<PanelHole> holes;
    for (const SideOpening& op : openings) {
        PanelHole hole{op.x, {}};
        for (const auto& e : op.outline) hole.points.push_back(e.p + e.n * op.clearance + Vec2{op.x, 0});
        holes.push_back(std::move(hole));
    }
    b.panel_with_holes(holes, b.finishes[0], -d / sc, -band / sc, d / sc, band / sc);
    for (const SideOpening& op : openings) {
        b.place = frame.then(mesh::Affine::translation({op.x, 0, 0}));
        dress_opening(b, op, p);
    }
    for (float x : {-0.084f, 0.084f}) {
        b.place = frame.then(mesh::Affine::translation({x, 0, 0}));
        b.cap_facing(circle(16, 0.0068f), {0, 0, 1}, b.finishes[5], 0, 0.0007f);
        b.cap_facing(circle(10, 0.0028f), {0, 0, 1}, SIDE_HOLE, 0, 0.0014f);
    }
    b.place = fr.frame;
}

std::optional<Island> display_island(const BodyFrame& fr, std::array<float, 3> measured) {
    const mesh::PhoneDims& d = *fr.dims;
    const float Ls = std::fmax(d.screen_half_w, d.screen_half_h) / fr.L;
    const float Ss = std::fmin(d.screen_half_w, d.screen_half_h) / fr.L;
    const float ratio = Ss / Ls;
    if (!(ratio >= 0.43f && ratio <= 0.49f)) return std::nullopt;
    const float sc = d.scale;
    Island is{Ls * (1.0f - 0.068f * sc), 0.205f * Ss * sc, 0.039f * Ls * sc};
    const auto [iw, ih, iy] = measured;
    // Unmeasured (or unreadable) settings leave the default island.
    if (iw > 0 && ih > 0 && std::isfinite(iw) && std::isfinite(ih) && std::isfinite(iy)) {
        const float wm = 1.03f * Ss * iw, hm = 1.06f * Ls * ih, ym = Ls * (1.0f - 2.0f * iy);
        const float top = std::fmax(is.y + is.half_h, ym + hm), bottom = std::fmin(is.y - is.half_h, ym - hm);
        is.half_w = std::fmax(is.half_w, wm);
        is.half_h = (top - bottom) / 2.0f;
        is.y = (top + bottom) / 2.0f;
    }
    return is;
}

void pro_sides_bottom_front(Builder& b, const BodyFrame& fr, std::array<float, 3> island) {
    side(b, fr, +1);
    side(b, fr, -1);
    bottom_hardware(b, fr);
    front(b, fr, island);
}

}  // namespace engine::hardware
