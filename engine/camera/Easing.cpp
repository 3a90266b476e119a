#include "engine/camera/Easing.h"

#include <cmath>
#include <numbers>

#include "engine/util/Num.h"

namespace engine::camera {
namespace {

// The named curves' control values are 32-bit constants widened to 64 bits.
constexpr double k010 = static_cast<double>(0.1f);
constexpr double k042 = static_cast<double>(0.42f);
constexpr double k058 = static_cast<double>(0.58f);

double cubic(double u, double c1, double c2) {
    const double v = 1.0 - u;
    return 3.0 * u * (v * v) * c1 + 3.0 * u * u * v * c2 + u * u * u;
}

// The spring cut to exactly 1 at the segment's end.
double spring_ease(double x, double duration) {
    if (x >= 1.0) return 1.0;
    const double tau = x * duration;
    if (!(tau > 0.0)) return 0.0;
    const double omega = 2.0 * std::numbers::pi * 1.6 / num::fmax(duration, 0.2);
    const double wd = 0.8 * omega;
    return 1.0 - std::exp(-0.6 * omega * tau) * (std::cos(wd * tau) + 0.75 * std::sin(wd * tau));
}

}  // namespace

double bezier_at(double x1, double y1, double x2, double y2, double x) {
    double lo = 0.0, hi = 1.0;
    for (int i = 0; i < 40; ++i) {
        const double mid = (lo + hi) / 2.0;
        if (cubic(mid, x1, x2) < x)
            lo = mid;
        else
            hi = mid;
    }
    return cubic((lo + hi) / 2.0, y1, y2);
}

double eased(const Ease& ease, double x, double duration) {
    x = num::clamp(x, 0.0, 1.0);
    switch (ease.tag) {
        case EaseTag::Linear: return x;
        case EaseTag::Ease: return bezier_at(0.25, k010, 0.25, 1.0, x);
        case EaseTag::EaseIn: return bezier_at(k042, 0.0, 1.0, 1.0, x);
        case EaseTag::EaseOut: return bezier_at(0.0, 0.0, k058, 1.0, x);
        case EaseTag::EaseInOut: return bezier_at(k042, 0.0, k058, 1.0, x);
        case EaseTag::Custom: return bezier_at(ease.x1, ease.y1, ease.x2, ease.y2, x);
        case EaseTag::Spring: return spring_ease(x, duration);
        case EaseTag::Smooth: return x;
    }
    return x;  // an unknown tag from outside eases linearly
}

}  // namespace engine::camera
