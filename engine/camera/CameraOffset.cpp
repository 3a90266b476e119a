#include "engine/camera/CameraOffset.h"

#include <algorithm>
#include <cmath>
#include <compare>
#include <numbers>
#include <vector>

#include "engine/camera/KeyPose.h"
#include "engine/motion/Spring.h"
#include "engine/util/Num.h"

namespace engine::camera {

double area_spring(double s) { return motion::spring_hz(0.9, 0.9, s); }

double area_settle(double s) { return motion::settle_rad(2.2 * std::numbers::pi, s); }

namespace {

void add_keyframes(std::span<const CameraMove> moves, double t, CameraOffset& out) {
    for (std::size_t i = 0; i < moves.size(); ++i) {
        const std::optional<CameraKey> k = keyframes_pose(moves, i, t);
        if (!k) continue;
        out.yaw += k->yaw;
        out.pitch += k->pitch;
        out.roll += k->roll;
        out.pan_x += k->pan_x;
        out.pan_y += k->pan_y;
        out.focus += k->focus;
        out.blur += k->blur;
        out.dist /= num::fmax(k->zoom, 0.05f);
        out.lens *= num::fmax(k->lens_mm, 1.0f) / 50.0f;
    }
}

// The area of one chain at t, or nothing when the chain is out of reach.
std::optional<FramedArea> chain_area(const std::vector<const CameraMove*>& chain, double t) {
    const CameraMove& first = *chain.front();
    double last_end = first.end;
    for (const CameraMove* m : chain) last_end = num::fmax(last_end, m->end);
    if (t < first.start - 0.01 || t > last_end + 1.5) return std::nullopt;
    const double in = area_spring(t - first.start);
    const double out = area_settle(t - (last_end - 0.6));
    const double weight = num::clamp(in * (1.0 - out), 0.0, 1.0);
    if (weight <= 0.0001) return std::nullopt;

    FramedArea a{static_cast<float>(weight), first.x, first.y, first.w, first.h};
    for (std::size_t k = 1; k < chain.size(); ++k) {
        const CameraMove& m = *chain[k];
        const double mid = (m.start + num::fmin(chain[k - 1]->end, m.start)) / 2.0;
        const double s = num::clamp((t - (mid - 0.3)) / 0.6, 0.0, 1.0);
        const float ss = static_cast<float>(motion::smoothstep(s));
        if (ss > 0.0f) {
            a.x += (m.x - a.x) * ss;
            a.y += (m.y - a.y) * ss;
            a.w += (m.w - a.w) * ss;
            a.h += (m.h - a.h) * ss;
        }
    }
    return a;
}

void add_procedural(const CameraMove& m, double t, CameraOffset& out) {
    if (t < m.start - 0.01 || !(m.end > m.start) || t > m.end + 1.5) return;
    const double w64 = num::clamp(area_spring(t - m.start) * (1.0 - area_settle(t - (m.end - 0.6))),
                                  0.0, 1.0);
    if (w64 <= 0.0001) return;
    const float w = static_cast<float>(w64);
    const float a = num::clamp(m.amount, 0.0f, 1.0f);
    const float s = static_cast<float>(
        motion::smoothstep(num::clamp((t - m.start) / (m.end - m.start), 0.0, 1.0)));
    switch (m.kind) {
        case CameraMoveKind::PushIn: out.dist *= 1.0f - w * (0.15f + 0.35f * a); break;
        case CameraMoveKind::PullBack: out.dist *= 1.0f + w * (0.1f + 0.35f * a); break;
        case CameraMoveKind::Orbit: out.yaw += w * (2.0f * s - 1.0f) * (0.12f + 0.5f * a); break;
        case CameraMoveKind::Sweep:
            out.pitch += w * (1.0f - 2.0f * s) * (0.15f + 0.35f * a);
            out.dist *= 1.0f - 0.2f * a * w;
            break;
        default: break;
    }
}

}  // namespace

std::optional<FramedArea> chained_area(std::span<const CameraMove> moves, double t) {
    std::vector<const CameraMove*> zooms;
    for (const CameraMove& m : moves) {
        if (m.kind == CameraMoveKind::ZoomToArea && m.end > m.start) zooms.push_back(&m);
    }
    std::stable_sort(zooms.begin(), zooms.end(), [](const CameraMove* a, const CameraMove* b) {
        return std::strong_order(a->start, b->start) < 0;
    });
    std::optional<FramedArea> best;
    std::vector<const CameraMove*> chain;
    auto close_chain = [&] {
        if (chain.empty()) return;
        const std::optional<FramedArea> a = chain_area(chain, t);
        if (a && (!best || a->weight > best->weight)) best = a;
        chain.clear();
    };
    for (const CameraMove* m : zooms) {
        if (!chain.empty() && !(m->start <= chain.back()->end + 1.0)) close_chain();
        chain.push_back(m);
    }
    close_chain();
    return best;
}

CameraOffset offset_at(std::span<const CameraMove> moves, double t) {
    CameraOffset out;
    if (std::isnan(t)) return out;
    add_keyframes(moves, t, out);
    for (const CameraMove& m : moves) add_procedural(m, t, out);
    if (const std::optional<FramedArea> a = chained_area(moves, t)) {
        out.has_area = 1;
        out.area_weight = a->weight;
        out.area_x = a->x;
        out.area_y = a->y;
        out.area_w = a->w;
        out.area_h = a->h;
        // The area the user drew is what the camera frames: a move under it
        // would turn, pan or zoom the view off it (onto an empty part of the
        // screen), so its framing gives way while the area holds.
        const float keep = 1.0f - num::clamp(a->weight, 0.0f, 1.0f);
        out.yaw *= keep;
        out.pitch *= keep;
        out.roll *= keep;
        out.pan_x *= keep;
        out.pan_y *= keep;
        out.dist = 1.0f + (out.dist - 1.0f) * keep;
        out.lens = 1.0f + (out.lens - 1.0f) * keep;
    }
    return out;
}

}  // namespace engine::camera
