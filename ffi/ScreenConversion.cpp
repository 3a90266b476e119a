#include "ffi/ScreenConversion.h"

#include <cmath>

#include "ffi/RenderErrors.h"

namespace ffi {

namespace {

float finite_or_zero(float v) { return std::isfinite(v) ? v : 0.0f; }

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
    for (const ostrel::CensorRegion& c : regions) out.push_back({c.x, c.y, c.w, c.h, c.start, c.end});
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

}  // namespace ffi
