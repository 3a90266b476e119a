#pragma once
// Number rules every layer relies on: float-to-integer conversions
// saturate (NaN gives 0), and max/min ignore a NaN operand.
#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>

namespace base::num {

// Saturating conversion: NaN -> 0, below the range -> min, above -> max,
// otherwise truncation toward zero.
template <std::integral I, std::floating_point F>
constexpr I sat_cast(F v) {
    if (std::isnan(v)) return 0;
    if (v <= static_cast<F>(std::numeric_limits<I>::min())) return std::numeric_limits<I>::min();
    // max() of 64-bit types is not representable; compare against 2^bits.
    constexpr F limit = static_cast<F>(std::numeric_limits<I>::max()) + F(1);
    if (v >= limit) return std::numeric_limits<I>::max();
    return static_cast<I>(v);
}

// max/min that return the other operand when one is NaN (NaN only if both are).
inline float fmax(float a, float b) { return std::fmax(a, b); }
inline float fmin(float a, float b) { return std::fmin(a, b); }
inline double fmax(double a, double b) { return std::fmax(a, b); }
inline double fmin(double a, double b) { return std::fmin(a, b); }

// clamp(v, lo, hi) = min(max(v, lo), hi) with NaN-ignoring max/min: NaN gives lo.
inline float clamp(float v, float lo, float hi) { return std::fmin(std::fmax(v, lo), hi); }
inline double clamp(double v, double lo, double hi) { return std::fmin(std::fmax(v, lo), hi); }

// Byte count of a w x h picture with `bytes_per_pixel` bytes a pixel. Saturates
// at the largest 64-bit value, which no real buffer's size can equal, so a
// wrapped product never makes a short buffer look the right size.
constexpr uint64_t byte_count(uint64_t w, uint64_t h, uint64_t bytes_per_pixel = 4) {
    constexpr uint64_t most = std::numeric_limits<uint64_t>::max();
    if (w != 0 && h > most / w) return most;
    const uint64_t pixels = w * h;
    if (bytes_per_pixel != 0 && pixels > most / bytes_per_pixel) return most;
    return pixels * bytes_per_pixel;
}

}  // namespace base::num
