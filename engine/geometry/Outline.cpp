#include "engine/geometry/Outline.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine::mesh {
namespace {

constexpr float SIGNS[4][2] = {{1, 1}, {-1, 1}, {-1, -1}, {1, -1}};

// Superellipse |x|^2.6 + |y|^2.6 = 1: the point at parameter t is
// (cos t^(1/1.3), sin t^(1/1.3)); its normal runs along the powers 1.6/1.3.
constexpr float CURVE_POW = 0.7692308f;
constexpr float NORMAL_POW = 1.2307692f;
constexpr int TABLE = 256;

float curve_pow(float v, float p) { return std::pow(std::fmax(v, 0.0f), p); }

// Parameters t(0..count) spread at equal arc length along a quarter curve.
std::vector<float> equal_length_params(int count) {
    std::array<float, TABLE + 1> t{}, len{};
    Vec2 prev{};
    for (int j = 0; j <= TABLE; ++j) {
        t[j] = (static_cast<float>(j) / TABLE) * FRAC_PI_2;
        const Vec2 q{curve_pow(std::cos(t[j]), CURVE_POW), curve_pow(std::sin(t[j]), CURVE_POW)};
        len[j] = j == 0 ? 0.0f : len[j - 1] + length(q - prev);
        prev = q;
    }
    std::vector<float> params(static_cast<size_t>(count) + 1, 0.0f);
    params[count] = FRAC_PI_2;
    int j = 0;
    for (int i = 1; i < count; ++i) {
        const float target = len[TABLE] * (static_cast<float>(i) / static_cast<float>(count));
        while (j < TABLE - 1 && len[j + 1] < target) ++j;
        const float span = std::fmax(len[j + 1] - len[j], 1e-7f);
        const float frac = std::clamp((target - len[j]) / span, 0.0f, 1.0f);
        params[i] = t[j] + frac * (t[j + 1] - t[j]);
    }
    return params;
}

}  // namespace

Outline outline(int count, float w, float h, float r) {
    Outline out;
    out.reserve(4 * (static_cast<size_t>(count) + 1));
    for (int k = 0; k < 4; ++k) {
        const Vec2 centre{SIGNS[k][0] * (w - r), SIGNS[k][1] * (h - r)};
        for (int i = 0; i <= count; ++i) {
            const float a = (static_cast<float>(i) / static_cast<float>(count)) * FRAC_PI_2 +
                            static_cast<float>(k) * FRAC_PI_2;
            const Vec2 n{std::cos(a), std::sin(a)};
            out.push_back({centre + n * r, n});
        }
    }
    return out;
}

Outline squircle_outline(int count, float w, float h, float r) {
    const float rr = std::fmin(std::fmin(1.2515f * r, 0.99f * w), 0.99f * h);
    const std::vector<float> params = equal_length_params(count);
    Outline out;
    out.reserve(4 * params.size());
    for (int k = 0; k < 4; ++k) {
        const Vec2 centre{SIGNS[k][0] * (w - rr), SIGNS[k][1] * (h - rr)};
        for (float t : params) {
            const float c = std::cos(t), s = std::sin(t);
            const float co = curve_pow(c, CURVE_POW), so = curve_pow(s, CURVE_POW);
            const Vec2 nn = normalize_or_zero(Vec2{curve_pow(c, NORMAL_POW), curve_pow(s, NORMAL_POW)});
            Vec2 off, n;
            switch (k) {
                case 0: off = {co, so}; n = {nn.x, nn.y}; break;
                case 1: off = {-so, co}; n = {-nn.y, nn.x}; break;
                case 2: off = {-co, -so}; n = {-nn.x, -nn.y}; break;
                default: off = {so, -co}; n = {nn.y, -nn.x}; break;
            }
            out.push_back({centre + off * rr, n});
        }
    }
    return out;
}

Outline moved(Outline o, Vec2 d) {
    for (OutlineEntry& e : o) e.p = e.p + d;
    return o;
}

Outline inset(Outline o, float by) {
    for (OutlineEntry& e : o) e.p = e.p - e.n * by;
    return o;
}

}  // namespace engine::mesh
