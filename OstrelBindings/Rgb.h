#pragma once
#include <functional>

#include "OstrelBindings/Hashing.h"

namespace ostrel {

// A colour as a colour picker gives it: three sRGB-encoded channels, 0 to 1,
// neither clamped nor checked here.
struct Rgb {
    float r = 0;
    float g = 0;
    float b = 0;

    bool operator==(const Rgb&) const = default;
};

}  // namespace ostrel

template <>
struct std::hash<ostrel::Rgb> {
    size_t operator()(const ostrel::Rgb& c) const noexcept {
        return ostrel::hashFields(c.r, c.g, c.b);
    }
};
