// When and how far each overlay layer and each of its pieces is animated.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/overlay/OverlayAnim.h"
#include "engine/overlay/OverlayLayer.h"
#include "engine/util/Num.h"

namespace engine::overlay {
namespace {

uint32_t largest_index(const std::vector<Piece>& pieces, uint8_t a) {
    uint32_t m = 0;
    for (const Piece& p : pieces) m = std::max(m, group_index(p, a));
    return m;
}

}  // namespace

std::optional<LayerState> OverlayLayer::state_at(double t) const {
    if (!(t >= start && t < end)) return std::nullopt;
    LayerState s;
    const double a = t - start;
    if (is_layer_anim(anim_in) && dur_in > 0.0 && a < 1.6 * dur_in) {
        apply(s, anim_in, true, 0, num::clamp(a / dur_in, 0.0, 1.0), a, 0.0f);
    }
    // An entering pulse or wobble keeps its loop for as long as the layer shows.
    constexpr double kTau = 2.0 * std::numbers::pi;
    if (anim_in == anim::Pulse) {
        s.scale *= 1.0f + 0.035f * (0.5f - 0.5f * static_cast<float>(std::cos(kTau * a / 1.6)));
    } else if (anim_in == anim::Wobble) {
        s.turn += 0.035f * static_cast<float>(std::sin(kTau * a / 1.9));
    }
    const double r = end - t;
    if (is_layer_anim(anim_out) && dur_out > 0.0 && r < dur_out) {
        apply(s, anim_out, false, 0, num::clamp(r / dur_out, 0.0, 1.0), dur_out - r, 0.0f);
    }
    if (s.opacity > 0.001f) return s;
    return std::nullopt;
}

double OverlayLayer::stagger(uint8_t a) const {
    if (!is_piece_anim(a) || pieces.empty()) return 0.0;
    const uint32_t m = largest_index(pieces, a);
    if (m == 0) return 0.0;
    return num::fmin(base_stagger(a), num::fmin(0.35 * (end - start), 1.2) / m);
}

LayerState OverlayLayer::piece_state(const Piece& piece, double t) const {
    LayerState s;
    const float aspect = static_cast<float>(width) / static_cast<float>(std::max(height, 1u));
    const float o = size * aspect * (piece.x + piece.w / 2.0f - 0.5f);
    if (is_piece_anim(anim_in) && dur_in > 0.0) {
        const uint32_t k = group_index(piece, anim_in);
        const double ak = t - start - stagger(anim_in) * k;
        if (ak < 0.0) {  // the group's turn has not come yet
            s.opacity = 0.0f;
            return s;
        }
        if (ak < 1.6 * dur_in) apply(s, anim_in, true, k, num::clamp(ak / dur_in, 0.0, 1.0), ak, o);
    }
    if (is_piece_anim(anim_out) && dur_out > 0.0) {
        const uint32_t k = group_index(piece, anim_out);
        const double m = largest_index(pieces, anim_out);
        // Groups leave in rising order; the last finishes at the layer's end.
        const double own_end = end - (m - static_cast<double>(k)) * stagger(anim_out);
        const double r = own_end - t;
        if (r <= 0.0) {
            s.opacity = 0.0f;
        } else if (r < dur_out) {
            apply(s, anim_out, false, k, num::fmin(r / dur_out, 1.0), dur_out - r, o);
        }
    }
    return s;
}

}  // namespace engine::overlay
