// Per-frame parameters of overlay pieces: pure arithmetic on the layers,
// the first pass's entries and the frame, with no GPU object involved.
#include <cmath>

#include "engine/overlay/OverlayAnim.h"
#include "engine/overlay/OverlayPicture.h"
#include "engine/util/Num.h"

namespace engine {

namespace {

constexpr float kDegToRad = 0.017453292f;

// The whole layer's placement that every piece starts from.
struct PicturePlacement {
    float px = 0, py = 0;  // centre: frame widths, frame heights
    float a = 1;           // width of the picture over its height as drawn
    float theta = 0;       // clockwise turn
    float scale = 1;
    float stretch_x = 1, stretch_y = 1;
    float opacity = 1, blur = 0, reveal = 2;
};

Vec4f picture_mul(const Mat4f& m, const Vec4f& v) {
    Vec4f out;
    for (int r = 0; r < 4; ++r) out[r] = m[r] * v[0] + m[4 + r] * v[1] + m[8 + r] * v[2] + m[12 + r] * v[3];
    return out;
}

// Where a displayed-video point on the device screen shows in the frame
// (fractions, y down), or none behind the eye or while anchors are hidden.
std::optional<std::array<float, 2>> project_anchor(const AnchorFrame& f, float ax, float ay) {
    const float x = (2.0f * (ax - f.video[0]) / num::fmax(f.video[2], 0.001f) - 1.0f) * f.screen_half_w;
    const float y = (2.0f * (1.0f - (ay - f.video[1]) / num::fmax(f.video[3], 0.001f)) - 1.0f) * f.screen_half_h;
    const Vec4f clip = picture_mul(f.view_proj, picture_mul(f.model, {x, y, f.screen_z, 1.0f}));
    if (!(clip[3] > 1e-6f) || !f.anchors_show) return std::nullopt;
    return std::array<float, 2>{(clip[0] / clip[3] + 1.0f) / 2.0f, (1.0f - clip[1] / clip[3]) / 2.0f};
}

std::vector<OverlayParams> place_pieces(const overlay::OverlayLayer& layer, const PicturePlacement& L,
                                        const OverlayFrame& f, std::array<uint32_t, 2> tex) {
    const float size = layer.size;
    const float c = std::cos(L.theta);
    const float s = std::sin(L.theta);
    const bool scene = layer.depth == overlay::LayerDepth::Scene;
    const float tw = static_cast<float>(tex[0] > 0 ? tex[0] : 1);
    const float th = static_cast<float>(tex[1] > 0 ? tex[1] : 1);
    // Blur is given in picture texels; a picture scaled to fit has fewer of them.
    const float blur_scale = layer.width > 0 ? tw / static_cast<float>(layer.width) : 1.0f;
    std::vector<OverlayParams> out;
    for (const overlay::Piece& b : overlay::pieces_of(layer)) {
        const overlay::LayerState P = layer.piece_state(b, f.t);
        const float ox = size * L.a * (b.x + b.w / 2.0f - 0.5f);
        const float oy = size * (b.y + b.h / 2.0f - 0.5f);
        const float oxs = L.scale * L.stretch_x * ox;
        const float oys = L.scale * oy;
        const float rx = c * oxs - s * oys;
        const float ry = s * oxs + c * oys;
        const float cx = L.px + rx / f.aspect + P.shift_x;
        const float cy = L.py + ry + P.shift_y;
        const float hx = 0.5f * size * L.a * b.w * L.scale * P.scale * L.stretch_x * P.stretch_x;
        const float hy = 0.5f * size * b.h * L.scale * P.scale * L.stretch_y * P.stretch_y;
        const float phi = L.theta + P.turn;
        OverlayParams p;
        if (scene) {
            const float k = f.plane_scale;
            p.center = {(cx - 0.5f) * 2.0f * k * f.aspect, (0.5f - cy) * 2.0f * k - f.plane_offset, 0.0f, 1.0f};
            p.half = {2.0f * hx * k, 2.0f * hy * k, 0.0f, 0.0f};
        } else {
            p.center = {2.0f * cx - 1.0f, 1.0f - 2.0f * cy, 0.0f, 0.0f};
            p.half = {2.0f * hx, 2.0f * hy, 0.0f, 0.0f};
        }
        p.fx = {L.opacity * P.opacity, (L.blur + P.blur) * blur_scale, num::fmin(L.reveal, P.reveal), 0.0f};
        p.texel = {1.0f / tw, 1.0f / th, std::cos(phi), std::sin(phi)};
        p.uv = {b.x, b.y, b.w, b.h};
        out.push_back(p);
    }
    return out;
}

// A leader line runs from the layer's own point to just outside the box of
// the earlier layer it names.
std::optional<PicturePlacement> leader_placement(const overlay::OverlayLayer& layer, size_t i,
                                          std::span<const std::optional<OverlayEntry>> entries, const OverlayFrame& f) {
    std::optional<overlay::LayerState> S = layer.state_at(f.t);
    if (!S) return std::nullopt;
    if (layer.anchor) S->opacity *= f.facing;
    const size_t j = *layer.line_to;
    if (j >= i || j >= entries.size() || !entries[j]) return std::nullopt;
    const OverlayEntry& q = *entries[j];

    float sx = layer.x;
    float sy = layer.y;
    if (layer.anchor && f.anchor) {
        const auto at = project_anchor(*f.anchor, (*layer.anchor)[0], (*layer.anchor)[1]);
        if (!at) return std::nullopt;
        sx += (*at)[0];
        sy += (*at)[1];
    }
    // In frame heights from here on.
    const float A = f.aspect;
    const float dx = A * (sx - q.x);
    const float dy = sy - q.y;
    const float reach = 1.0f / num::fmax(num::fmax(std::fabs(dx) / num::fmax(A * q.half_w, 1e-5f),
                                                   std::fabs(dy) / num::fmax(q.half_h, 1e-5f)),
                                         1e-5f);
    const float dl = num::fmax(std::hypot(dx, dy), 1e-5f);
    const float k = num::fmin(reach, 1.0f);
    const float ex = A * q.x + dx * k + dx / dl * 0.006f;
    const float ey = q.y + dy * k + dy / dl * 0.006f;
    const float lx = ex - A * sx;
    const float ly = ey - sy;
    const float ll = std::hypot(lx, ly);
    if (!(ll >= 1e-4f) || !(reach < 1.0f)) return std::nullopt;  // too short, or the start is inside the box

    PicturePlacement L;
    L.px = (A * sx + lx / 2.0f) / A;
    L.py = sy + ly / 2.0f;
    L.a = ll / num::fmax(layer.size, 1e-5f);
    L.theta = std::atan2(ly, lx) + layer.rotation_deg * kDegToRad;
    L.scale = 1.0f;
    L.stretch_x = S->stretch_x;
    L.stretch_y = S->stretch_y;
    L.opacity = S->opacity;
    L.blur = S->blur;
    L.reveal = S->reveal;
    return L;
}

}  // namespace

std::optional<std::vector<OverlayParams>> overlay_piece_params(const overlay::OverlayLayer& layer, size_t i,
                                                               std::span<const std::optional<OverlayEntry>> entries,
                                                               const OverlayFrame& frame,
                                                               std::array<uint32_t, 2> texture_size) {
    if (layer.line_to) {
        const auto L = leader_placement(layer, i, entries, frame);
        if (!L) return std::nullopt;
        return place_pieces(layer, *L, frame, texture_size);
    }
    if (i >= entries.size() || !entries[i]) return std::nullopt;
    const OverlayEntry& e = *entries[i];
    PicturePlacement L;
    L.px = e.x;
    L.py = e.y;
    L.a = static_cast<float>(layer.width) / static_cast<float>(layer.height > 0 ? layer.height : 1);
    L.theta = e.state.turn + layer.rotation_deg * kDegToRad;
    L.scale = e.state.scale;
    L.stretch_x = e.state.stretch_x;
    L.stretch_y = e.state.stretch_y;
    L.opacity = e.state.opacity;
    L.blur = e.state.blur;
    L.reveal = e.state.reveal;
    return place_pieces(layer, L, frame, texture_size);
}

}  // namespace engine
