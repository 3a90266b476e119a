#pragma once
// The look as it enters the engine.
#include "OstrelBindings/Style.h"
#include "engine/Style.h"

namespace ffi {

engine::Rgb to_engine(const ostrel::Rgb& c);

// Copies the look field by field, leaving the device model's name behind.
// Two repairs only: the island values pass together or not at all, and the
// fields the engine needs finite get a fixed value when they are not.
// Throws Fault for an enum value that is not a case.
engine::Style to_engine_style(const ostrel::Style& s);

// The island (width, height, y) passes only when each value is a finite
// number in (0, 0.6); otherwise all three become 0 together.
void apply_island_rule(float& width, float& height, float& y);

}  // namespace ffi
