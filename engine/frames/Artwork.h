#pragma once
// The drawing programs of the built-in frames, one per family of models, and
// helpers for the steps they paint themselves.
#include <cstddef>

#include "engine/frames/Canvas.h"
#include "engine/frames/FrameModel.h"

namespace engine::frames::art {

inline constexpr Color black{0, 0, 0};
// Light falls from above and slightly left.
inline constexpr float light_x = -0.24f;
inline constexpr float light_y = -0.97f;

// c times b, each channel clamped to 0..1.
inline Color tinted(const Color& c, float b) {
    return {clampf(c.r * b, 0.0f, 1.0f), clampf(c.g * b, 0.0f, 1.0f), clampf(c.b * b, 0.0f, 1.0f)};
}

inline Color scaled(const Color& c, float r, float g, float b) {
    return {clampf(c.r * r, 0.0f, 1.0f), clampf(c.g * g, 0.0f, 1.0f), clampf(c.b * b, 0.0f, 1.0f)};
}

// Phones, the foldable and tablets (indexes 0 to 8).
void paint_handheld(Canvas& canvas, FrameModel model, size_t color);
// Laptop and desktop displays (indexes 9 to 12).
void paint_computer(Canvas& canvas, FrameModel model, size_t color);
// Watches (indexes 13 and 14).
void paint_watch(Canvas& canvas, FrameModel model, size_t color);

}  // namespace engine::frames::art
