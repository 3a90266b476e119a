#pragma once
// The whole look of a scene, as callers build and compare it.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "OstrelBindings/Rgb.h"
#include "OstrelBindings/StyleEnums.h"
#include "OstrelBindings/StyleFields.h"

namespace ostrel {

// One flat record of every field in StyleFields.h, with its default there.
// The defaults are the default look that defaultRenderSettings hands out.
// Angles are in degrees, times in seconds, colours sRGB; ranges are enforced
// by the engine where it reads a field.
struct Style {
#define OSTREL_STYLE_MEMBER(type, name, engine_name, ...) type name = __VA_ARGS__;
#define OSTREL_STYLE_CALLER_MEMBER(type, name, ...) type name = __VA_ARGS__;
    OSTREL_STYLE_FIELDS(OSTREL_STYLE_MEMBER, OSTREL_STYLE_CALLER_MEMBER)
#undef OSTREL_STYLE_MEMBER
#undef OSTREL_STYLE_CALLER_MEMBER

    bool operator==(const Style&) const = default;
};

#define OSTREL_STYLE_COUNT(...) +1
inline constexpr size_t kStyleFieldCount = 0 OSTREL_STYLE_FIELDS(OSTREL_STYLE_COUNT, OSTREL_STYLE_COUNT);
#undef OSTREL_STYLE_COUNT

}  // namespace ostrel

template <>
struct std::hash<ostrel::Style> {
    size_t operator()(const ostrel::Style& s) const noexcept;
};
