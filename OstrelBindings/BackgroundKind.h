#pragma once
// What stands behind the device. Only the picture kind carries a payload.
#include <cstdint>
#include <functional>
#include <vector>

#include "OstrelBindings/EnumCases.h"

namespace ostrel {

struct BackgroundKind {
    enum class Case : uint8_t { solid, gradient, image, blurredVideo, transparent, video };

    Case kind = Case::gradient;
    // Payload of `image` only: 8-bit RGBA, 4 bytes a pixel, rows from the top.
    std::vector<uint8_t> rgba;
    uint32_t width = 0;
    uint32_t height = 0;

    static BackgroundKind solid() { return of(Case::solid); }
    static BackgroundKind gradient() { return of(Case::gradient); }
    static BackgroundKind image(std::vector<uint8_t> rgba, uint32_t width, uint32_t height) {
        BackgroundKind b = of(Case::image);
        b.rgba = std::move(rgba);
        b.width = width;
        b.height = height;
        return b;
    }
    static BackgroundKind of(Case kind) {
        BackgroundKind b;
        b.kind = kind;
        return b;
    }
    static BackgroundKind blurredVideo() { return of(Case::blurredVideo); }
    static BackgroundKind transparent() { return of(Case::transparent); }
    static BackgroundKind video() { return of(Case::video); }

    // Case by case, the payload included.
    bool operator==(const BackgroundKind&) const = default;
};

}  // namespace ostrel

OSTREL_ENUM_CASES(BackgroundKind::Case, "solid", "gradient", "image", "blurredVideo", "transparent",
                  "video");

template <>
struct std::hash<ostrel::BackgroundKind> {
    size_t operator()(const ostrel::BackgroundKind& b) const noexcept;
};
