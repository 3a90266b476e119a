#include "engine/transition/DeviceTransition.h"

#include <numbers>

#include "engine/util/Num.h"

namespace engine::transition {
namespace {

constexpr float kQuarterTurn = std::numbers::pi_v<float> / 2.0f;

TransitionRuvi leaving(TransitionKind kind, float g) {
    TransitionRuvi r;
    switch (kind) {
        case TransitionKind::Slide: r.x = -1.15f * g; break;
        case TransitionKind::Flip: r.turn = kQuarterTurn * g; break;
        case TransitionKind::Tumble: r.tip = kQuarterTurn * g; break;
        case TransitionKind::Drop: r.y = -1.2f * g; break;
        default:
            r.z = 0.9f * g;
            r.presence = num::fmax(1.0f - 1.5f * g, 0.0f);
            break;
    }
    return r;
}

TransitionRuvi arriving(TransitionKind kind, float g, double h) {
    TransitionRuvi r;
    switch (kind) {
        case TransitionKind::Slide: r.x = 1.15f * g; break;
        case TransitionKind::Flip: r.turn = -kQuarterTurn * g; break;
        case TransitionKind::Tumble: r.tip = -kQuarterTurn * g; break;
        case TransitionKind::Drop: {
            // In from above, dipping a little below rest before it lands.
            const double d = h - 1.0;
            r.y = 1.2f * static_cast<float>(-(2.4 * d * d * d + 1.4 * d * d));
            break;
        }
        default:
            r.z = -3.0f * g;
            r.presence = num::fmax(1.0f - 1.5f * g, 0.0f);
            break;
    }
    return r;
}

}  // namespace

TransitionRuvi ruvi_at(std::span<const DeviceTransition> transitions, double t) {
    for (const DeviceTransition& tr : transitions) {
        const double half = num::fmax(tr.duration * 0.5, 0.05);
        if (!(tr.at - half <= t && t < tr.at + half)) continue;
        if (t < tr.at) {
            const double u = num::clamp((t - (tr.at - half)) / half, 0.0, 1.0);
            return leaving(tr.kind, static_cast<float>(u * u * u));
        }
        const double h = num::clamp((t - tr.at) / half, 0.0, 1.0);
        const double g = (1.0 - h) * (1.0 - h) * (1.0 - h);
        return arriving(tr.kind, static_cast<float>(g), h);
    }
    return {};
}

}  // namespace engine::transition
