#include "engine/motion/Preset.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/motion/Spring.h"
#include "engine/util/Num.h"

namespace engine::motion {
namespace {

constexpr double kPi = std::numbers::pi;

// Springs, ramps and waves of one evaluation; frequencies are given as
// multiples of pi rad/s.
struct Clock {
    double tau;
    double base;

    double S(double delay, double k, double w_pi) const {
        if (!(tau > delay)) return 0.0;
        return spring_rad(w_pi * kPi, num::clamp(k * base, 0.15, 2.0), tau - delay);
    }
    double ramp(double a, double len) const { return smoothstep(num::clamp((tau - a) / len, 0.0, 1.0)); }
    double wave(double period, double phase = 0.0) const {
        return std::sin(2.0 * kPi * tau / period + phase);
    }
};

double rad(double deg) { return deg * kPi / 180.0; }

// Angles in degrees, as the preset table gives them.
Ruvi pose(double x, double y, double z, double pitch, double yaw, double roll) {
    return {static_cast<float>(x),          static_cast<float>(y),
            static_cast<float>(z),          static_cast<float>(rad(pitch)),
            static_cast<float>(rad(yaw)),   static_cast<float>(rad(roll))};
}

Ruvi first_presets(Preset p, const Clock& c, bool laptop);
Ruvi middle_presets(Preset p, const Clock& c);
Ruvi last_presets(Preset p, const Clock& c);

}  // namespace

Preset preset_from_interface(uint32_t n) {
    if (n == 6) return Preset::Static;
    if (n >= 1 && n <= 5) return static_cast<Preset>(n + 1);
    return static_cast<Preset>(std::min<uint32_t>(n, 255));
}

Ruvi push(double tau, double lift, double base) {
    const Clock c{tau, base};
    const double U = c.S(1.2, 0.85, 1.1) * (1.0 - c.S(5.0, 0.85, 1.1));
    const double A = c.S(0.05, 0.9, 1.4);
    return pose(0.0, -lift * U, 0.6 * (A - 1.0) + 2.3 * U, 6.0 * (1.0 - U),
                10.0 * (1.0 - A + U * A) - 14.0, 0.0);
}

Ruvi orbit(double tau, double tilt, double rise, double base) {
    const Clock c{tau, base};
    const double G = c.S(0.1, 0.85, 1.2);
    const double r = c.ramp(0.1, 1.4);
    return pose(0.0, rise - 0.3 + 0.3 * G, 1.4 * (G - 1.0), tilt * (1.3 - 0.3 * G),
                60.0 * (G - 1.0) - 34.0 * std::cos(2.0 * kPi * tau / 11.0) * r, 0.0);
}

Ruvi ruvi_on(Preset preset, bool laptop, double t, float speed, float bounce) {
    // Beyond a million seconds every spring has long settled; keeping the
    // time finite keeps the idle waves defined.
    if (std::isnan(t)) t = 0.0;
    t = std::clamp(t, -1e6, 1e6);
    const double tau = t * static_cast<double>(num::clamp(speed, 0.25f, 4.0f));
    const double base = std::exp2(1.0 - 2.0 * static_cast<double>(num::clamp(bounce, 0.0f, 1.0f)));
    const Clock c{tau, base};
    const auto n = static_cast<int>(preset);
    if (n >= kPresetCount) preset = Preset::TiltSlide;
    if (preset <= Preset::LiftUp) return first_presets(preset, c, laptop);
    if (preset <= Preset::Showcase) return middle_presets(preset, c);
    return last_presets(preset, c);
}

namespace {

Ruvi first_presets(Preset p, const Clock& c, bool laptop) {
    switch (p) {
        case Preset::Static: return {};
        case Preset::Float: {
            const double A = c.S(0.1, 1, 1.2), r = c.ramp(0.1, 0.7);
            return pose(0, 0.25 * (A - 1) + 0.045 * c.wave(4.2) * r, 0.6 * (A - 1),
                        4 + 2.5 * c.wave(5.3, 0.7) * r, -10 + 5 * c.wave(7.1) * r,
                        1.2 * c.wave(6.1, 2) * r);
        }
        case Preset::ParallaxTilt: {
            const double A = c.S(0.1, 0.7, 1.6), r = c.ramp(0.6, 1.2);
            const double cw = std::cos(2 * kPi * c.tau / 9);
            return pose(0, 0, A - 1, 25 - 20 * A + 6 * cw * r, 37 * A - 55 + 36 * (0.5 - 0.5 * cw) * r, 0);
        }
        case Preset::ZoomToArea: {
            const double A = c.S(1.5, 0.85, 1.1) * (1 - c.S(5.5, 0.85, 1.1));
            return pose(0, -0.5 * A, 2.4 * A, 4 * (1 - A), 10 * (A - 1), 0);
        }
        case Preset::SpinReveal: {
            const double A = c.S(0.2, 0.55, 1.4), C = c.S(0.1, 0.9, 1.6);
            return pose(0, 0.4 * (C - 1), 1.2 * (C - 1), 10 - 6 * A, 178 * A - 190, 0);
        }
        case Preset::SlideIn: {
            const double A = c.S(0.15, 0.6, 1.5), C = c.S(0.3, 0.65, 1.2);
            return pose(4.2 * (1 - A), 0, 0, 4, 40 - 52 * C, 8 * (C - 1));
        }
        case Preset::OrbitGlide: return orbit(c.tau, 6, 0, c.base);
        case Preset::OrbitHigh:
            return laptop ? orbit(c.tau, 24, 0.22, c.base) : orbit(c.tau, -32, -0.1, c.base);
        case Preset::OrbitLow:
            return laptop ? orbit(c.tau, -7, 0, c.base) : orbit(c.tau, 22, 0.12, c.base);
        case Preset::RiseUp: {
            const double A = c.S(0.15, 0.7, 1.3), r = c.ramp(1.5, 1.5);
            return pose(0, 0.9 * (A - 1) + 0.02 * c.wave(5) * r, 0.4 * (A - 1), 86 * A - 82,
                        -10 + 4 * c.wave(7) * r, 0);
        }
        case Preset::FlipForward: {
            const double A = c.S(0.15, 0.6, 1.2);
            return pose(0, 0.5 * (1 - A), A - 1, 190 * A - 185, -10, 0);
        }
        case Preset::FlipBack: {
            const double A = c.S(0.15, 0.6, 1.2);
            return pose(0, 0.5 * (A - 1), A - 1, 185 - 181 * A, -10, 0);
        }
        case Preset::TurnAround: {
            const double A = c.S(0.1, 0.85, 1.4), C = c.S(2.2, 0.7, 0.9);
            return pose(0, 0.3 * (A - 1), 0.8 * (A - 1), 4, 360 * C - 12, 0);
        }
        case Preset::TurnFromSide: {
            const double A = c.S(0.15, 0.65, 1.2);
            return pose(0.6 * (1 - A), 0, 0, 3, 92 - 104 * A, 0);
        }
        case Preset::DropIn: {
            const double A = c.S(0.1, 0.42, 1.8), C = c.S(0.18, 0.5, 1.6);
            return pose(0, 3.3 * (1 - A), 0, 18 * C - 14, -10, 6 * (1 - C));
        }
        case Preset::LiftUp: {
            const double A = c.S(0.1, 1, 0.8);
            return pose(0, 3.2 * (A - 1), 0, 18 - 14 * A, -10, 0);
        }
        default: {  // TiltSlide
            const double A = c.S(0.15, 0.62, 1.7), C = c.S(0.21, 0.75, 1.4), r = c.ramp(0.95, 1.4);
            return pose(0, 2.9 * (A - 1) + 0.025 * c.wave(4.7) * r, 0,
                        48 - 42 * C + 3 * c.wave(8.3, 1.1) * r, 18 * C - 32 + 7 * c.wave(6.5) * r,
                        6 * (C - 1));
        }
    }
}

Ruvi middle_presets(Preset p, const Clock& c) {
    switch (p) {
        case Preset::PushTop: return push(c.tau, 0.55, c.base);
        case Preset::PushCenter: return push(c.tau, 0, c.base);
        case Preset::PushBottom: return push(c.tau, -0.55, c.base);
        case Preset::DriftAcross: {
            const double A = c.S(0.1, 1, 0.7), r = c.ramp(2, 2), q = c.ramp(0.1, 0.9);
            return pose(4.5 * (A - 1) + 0.08 * c.wave(9) * r, 0.03 * c.wave(5.5) * q, 1.2 * (A - 1), 5,
                        24 * A - 38 + 4 * c.wave(8) * r, 4 * (1 - A));
        }
        case Preset::HoverIn: {
            const double A = c.S(0.1, 0.95, 0.8);
            return pose(0, 0.6 * (A - 1) + 0.05 * c.wave(3.8) * A, 5 * (A - 1), 6 + 2 * c.wave(4.6) * A,
                        18 * A - 30 + 3 * c.wave(6.4) * A, 1.5 * c.wave(5.2) * A);
        }
        case Preset::SweepUp: {
            const double A = c.S(0.1, 0.8, 1);
            return pose(0, 1.6 * (A - 1), 0.5 * (A - 1), 67 * A - 62, 8 - 20 * A, 0);
        }
        case Preset::TwistIn: {
            const double A = c.S(0.12, 0.62, 1.2);
            return pose(0, 0, 2.4 * (A - 1), 4, 28 * A - 40, 95 * (A - 1));
        }
        case Preset::TiltPop: {
            const double A = c.S(0.08, 0.38, 2.2);
            return pose(0, 0.4 * (A - 1), 1.6 * (A - 1), 28 - 24 * A, 24 - 36 * A, 10 * (A - 1));
        }
        default: {  // Showcase
            const double A = c.S(0.1, 0.85, 1.4), C = c.S(2, 0.85, 0.9), D = c.S(3.8, 0.85, 0.9),
                         E = c.S(5.6, 0.8, 0.9);
            return pose(0, 0.3 * (A - 1), 0.8 * (A - 1) - 0.25 * C * (1 - E), 5,
                        80 * C - 12 + 100 * D + 180 * E, 0);
        }
    }
}

// Pendulum swing angles (degrees) of dangle and hoistDown.
double dangle_swing(const Clock& c) {
    const double s = num::fmax(c.tau - 0.35, 0.0);
    return 14 * c.ramp(0.35, 0.3) * std::sin(2 * kPi * s / 1.6) *
           std::exp(-0.55 * s * num::clamp(2 * c.base, 0.5, 3.0));
}

double hoist_swing(const Clock& c) {
    return 4 * std::sin(2 * kPi * c.tau / 3.2) * c.ramp(0.1, 0.7) * (1 - c.ramp(1, 4));
}

Ruvi last_presets(Preset p, const Clock& c) {
    switch (p) {
        case Preset::FlatGlide: {
            const double A = c.S(0.1, 1, 0.7), C = c.S(1.2, 0.85, 0.9);
            return pose(3.6 * (1 - A), 0.7 * (C - 1), 0, 75 * C - 70, 18 * A - 30, 12 * (A - 1));
        }
        case Preset::LeanIn: {
            const double A = c.S(0.1, 0.85, 1.4), C = c.S(1.4, 0.9, 0.9) * (1 - c.S(4.8, 0.9, 0.9));
            return pose(0, 0.3 * (A - 1), 0.8 * (A - 1) + 1.1 * C, 5 + 10 * C, 26 * C - 12, -3 * C);
        }
        case Preset::Dangle: {
            const double A = c.S(0.05, 0.55, 1.8), sw = dangle_swing(c);
            return pose(2.2 * std::sin(rad(sw)), 2.2 * (1 - std::cos(rad(sw))) + 3.2 * (1 - A), 0, 4,
                        0.4 * sw - 10, sw);
        }
        case Preset::HoistDown: {
            const double A = c.S(0.1, 1.05, 0.64), sw = hoist_swing(c);
            return pose(3 * std::sin(rad(sw)), 3 * (1 - std::cos(rad(sw))) + 3.4 * (1 - A), 0, 12 * A - 8,
                        -10, sw);
        }
        case Preset::EdgeReveal: {
            const double A = c.S(0.15, 0.85, 1), C = c.S(0.45, 0.7, 1.1);
            return pose(3.4 * (A - 1), 0, 0.6 * (A - 1), 4, 70 - 84 * C, 0);
        }
        case Preset::RollUp: {
            const double A = c.S(0.12, 0.6, 1.2);
            return pose(0, 0.35 * (A - 1), 0.4 * (A - 1), 90 * A - 86, -10, 90 * (A - 1));
        }
        case Preset::RiseFromAfar: {
            const double A = c.S(0.1, 1.05, 0.48), C = c.S(0.3, 1.05, 0.48);
            return pose(0, 0.25 * (1 - A), 3.6 * (A - 1), 76 * C - 72, -4 - 6 * A, 0);
        }
        case Preset::TipUp: {
            const double A = c.S(0.1, 0.85, 1), C = c.S(0.18, 0.8, 0.9);
            return pose(0, 1.5 * (1 - A), 0.3 * (1 - A), 75 - 71 * C, -10, 0);
        }
        case Preset::TurnAndSink: {
            const double A = c.S(0.1, 0.85, 1), C = c.S(0.15, 0.75, 1);
            return pose(0, 0.1 * (1 - A), 0.45 * (1 - A), 10 * A - 6, 180 * C - 190, 0);
        }
        case Preset::GrandEntrance: {
            const double A = c.S(0.1, 0.85, 0.9), C = c.S(1.6, 0.85, 0.8), E = c.S(3.8, 0.9, 0.8);
            const double K = A * (1 - E);
            return pose(-0.15 * C * (1 - E), -0.12 * K, 5 * (A - 1) + 0.5 * K, 4 - 14 * K,
                        59 * A - 89 + 66 * C - 46 * E, 0);
        }
        case Preset::RiseAndGrow: {
            const double A = c.S(0.1, 1, 0.7), C = c.S(0.25, 0.95, 0.76);
            return pose(0, 0.25 * (A - 1), 3.4 * (A - 1), 84 * C - 80, -10, 0);
        }
        case Preset::DoubleFlip: {
            const double A = c.S(0.1, 0.7, 1.4), C = c.S(1.1, 0.7, 1.1);
            return pose(0, 0, 0.6 * (A - 1) - 0.4 * std::sin(kPi * num::clamp(C, 0.0, 1.0)), 4,
                        90 - 100 * A - 360 * C, 0);
        }
        case Preset::ZoomLookAround: {
            const double E = c.S(3.8, 0.9, 1), A = c.S(0.4, 0.9, 1) * (1 - E), C = c.S(1, 0.85, 0.8),
                         D = c.S(2.4, 0.85, 0.8);
            return pose(0, -0.3 * A, 1.4 * A, 4 + 3 * A, -10 - 35 * C + 70 * D - 35 * E, 0);
        }
        default: {  // FrontOn
            const double A = c.S(0.1, 0.85, 1.4), r = c.ramp(1.2, 1.3);
            return pose(0, 0.5 * (A - 1) + 0.02 * c.wave(5) * r, 1.2 * (A - 1), 0, 0, 0);
        }
    }
}

}  // namespace
}  // namespace engine::motion
