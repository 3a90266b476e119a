#include "ffi/ScreenConversion.h"

#include <cmath>

#include "ffi/Fault.h"
#include "ffi/RenderErrors.h"

namespace ffi {

namespace {

float finite_or_zero(float v) { return std::isfinite(v) ? v : 0.0f; }

static_assert(static_cast<size_t>(engine::transition::TransitionKind::Push) + 1 ==
              ostrel::caseCount<ostrel::TransitionKind>());

}  // namespace

std::vector<engine::ScreenHighlight> to_engine_highlights(
    std::span<const ostrel::ScreenHighlight> highlights) {
    std::vector<engine::ScreenHighlight> out;
    out.reserve(highlights.size());
    for (const ostrel::ScreenHighlight& h : highlights) {
        const bool rect_ok = std::isfinite(h.x) && std::isfinite(h.y) && std::isfinite(h.w) &&
                             std::isfinite(h.h);
        if (!rect_ok || !(h.start < h.end)) continue;
        out.push_back({h.x, h.y, h.w, h.h, h.start, h.end, h.r, h.g, h.b, finite_or_zero(h.width),
                       finite_or_zero(h.pad), finite_or_zero(h.radius), finite_or_zero(h.dim)});
    }
    return out;
}

std::vector<engine::CensorRegion> to_engine_censors(std::span<const ostrel::CensorRegion> regions) {
    std::vector<engine::CensorRegion> out;
    out.reserve(regions.size());
    for (const ostrel::CensorRegion& c : regions)
        out.push_back({c.x, c.y, c.w, c.h, c.start, c.end});
    return out;
}

void check_scene_screens(std::span<const ostrel::SceneScreen> screens) {
    for (const ostrel::SceneScreen& s : screens) {
        if (s.corners.size() != 8) throw errors::screen_corner_count(s.corners.size());
        const bool crop_ok = s.crop.size() == 4 && s.crop[2] > 0.0f && s.crop[3] > 0.0f;
        if (!crop_ok) throw errors::screen_crop(s.crop);
    }
}

double transition_duration(double duration) {
    return std::isnan(duration) ? kShortestTransition : std::fmax(duration, kShortestTransition);
}

engine::transition::TransitionKind to_engine_kind(ostrel::TransitionKind kind,
                                                  const char* argument) {
    return static_cast<engine::transition::TransitionKind>(
        ostrel::caseIndex(decode(kind, argument)));
}

std::vector<engine::transition::DeviceTransition> to_engine_transitions(
    std::span<const ostrel::Transition> transitions) {
    std::vector<engine::transition::DeviceTransition> out;
    out.reserve(transitions.size());
    for (const ostrel::Transition& t : transitions) {
        out.push_back(
            {t.at, transition_duration(t.duration), to_engine_kind(t.kind, "transition.kind")});
    }
    return out;
}

std::vector<engine::touch::TouchTrack> to_engine_tracks(
    std::span<const ostrel::TouchTrack> tracks) {
    std::vector<engine::touch::TouchTrack> out;
    out.reserve(tracks.size());
    for (const ostrel::TouchTrack& track : tracks) {
        if (track.points.empty()) continue;
        engine::touch::TouchTrack& copy = out.emplace_back();
        copy.points.reserve(track.points.size());
        for (const ostrel::TouchPoint& p : track.points) copy.points.push_back({p.t, p.x, p.y});
    }
    return out;
}

}  // namespace ffi
