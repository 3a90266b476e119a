#pragma once
// Unit step responses of damped springs, the building block of every
// entering and settling motion (device presets, camera moves, overlay
// animations, touch ripples and touch zoom). All 64-bit; callers round.
#include <cmath>
#include <numbers>

namespace engine::motion {

// Underdamped spring of natural frequency `freq_hz` (hertz) and damping
// ratio `zeta` < 1, `e` seconds after release. 0 for e <= 0 (and for NaN).
inline double spring_hz(double freq_hz, double zeta, double e) {
    if (!(e > 0.0)) return 0.0;
    const double omega = 2.0 * std::numbers::pi * freq_hz;
    const double zw = zeta * omega;
    const double wd = omega * std::sqrt(1.0 - zeta * zeta);
    return 1.0 - std::exp(-zw * e) * (std::cos(wd * e) + zw / wd * std::sin(wd * e));
}

// Spring of natural frequency `omega` (rad/s) and any damping ratio, `s`
// seconds after release (s > 0): critically damped, underdamped or
// overdamped form as the ratio asks.
inline double spring_rad(double omega, double zeta, double s) {
    if (std::fabs(zeta - 1.0) < 1e-6) return 1.0 - std::exp(-omega * s) * (1.0 + omega * s);
    if (zeta < 1.0) {
        const double wd = omega * std::sqrt(1.0 - zeta * zeta);
        return 1.0 - std::exp(-zeta * omega * s) *
                         (std::cos(wd * s) + (zeta * omega / wd) * std::sin(wd * s));
    }
    const double root = std::sqrt(zeta * zeta - 1.0);
    const double r1 = -omega * (zeta - root);
    const double r2 = -omega * (zeta + root);
    return 1.0 - (r2 / (r2 - r1) * std::exp(r1 * s) + r1 / (r1 - r2) * std::exp(r2 * s));
}

// Critically damped settle at `omega` rad/s; 0 for s <= 0.
inline double settle_rad(double omega, double s) {
    if (!(s > 0.0)) return 0.0;
    return 1.0 - std::exp(-omega * s) * (1.0 + omega * s);
}

inline double smoothstep(double x) { return x * x * (3.0 - 2.0 * x); }

}  // namespace engine::motion
