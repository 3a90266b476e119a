#pragma once
// What the scene shader reads to draw touches: ripples (with painting over
// the indicator dots recorded in the video), the smoothed arrow pointer of
// a Mac recording, and the camera's zoom towards the area being touched.
#include <array>
#include <span>
#include <vector>

#include "engine/touch/TouchTrack.h"

namespace engine::touch {

// Two shader vectors per touch:
//   a = (x, y, fill radius, fill opacity)
//   b = (ring radius, ring opacity, ring width, 1 to paint over the dot)
struct RippleEntry {
    std::array<float, 4> a{};
    std::array<float, 4> b{};

    bool operator==(const RippleEntry&) const = default;
};

inline constexpr std::size_t kMaxRipples = 8;

// The tracks that have points, in order (what the engine stores).
std::vector<TouchTrack> tracks_with_points(std::span<const TouchTrack> tracks);

// Position of a track at time s: clamped to its ends, linear in between.
std::array<float, 2> position_at(const TouchTrack& track, double s);

// Ripples of the tracks live at t, at most 8, earliest begin first.
// params[0] is the ripple radius R in screen heights.
std::vector<RippleEntry> ripple_uniforms(std::span<const TouchTrack> tracks, bool paint_over,
                                         double t, const std::array<float, 4>& params);

// (tip x, tip y, height, opacity) of the pointer following `path`.
std::array<float, 4> pointer_uniform(const TouchTrack& path, std::span<const TouchTrack> tracks,
                                     double t, float height);

struct TouchZoom {
    float amount = 0.0f;  // 0..1
    float x = 0.5f;       // centre, displayed-video coordinates
    float y = 0.5f;

    bool operator==(const TouchZoom&) const = default;
};

// How far, and towards where, the camera zooms at t; `hold` seconds keep
// the zoom on after the last touch of a group.
TouchZoom zoom_at(std::span<const TouchTrack> tracks, double t, double hold);

}  // namespace engine::touch
