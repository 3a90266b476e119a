#include "engine/envmap/EnvMap.h"

#include <bit>
#include <cmath>

#include "engine/util/Num.h"
#include "engine/util/ParallelRows.h"

namespace engine::envmap {

namespace {

constexpr float kPi = 3.1415927f;
constexpr float kTwoPi = 6.2831855f;
constexpr float kHalfPi = 1.5707964f;
constexpr int kBlurSamples = 384;

// Euclidean remainder; the common cases (inside, or one step outside) skip the division.
uint32_t wrap(int64_t i, uint32_t n) {
    if (i >= 0 && i < n) return static_cast<uint32_t>(i);
    if (i == -1) return n - 1;
    if (i == n) return 0;
    const int64_t m = i % static_cast<int64_t>(n);
    return static_cast<uint32_t>(m < 0 ? m + n : m);
}

// floor() as an integer; NaN gives 0 (the caller's weights are NaN then anyway).
int64_t floor_int(float v) {
    if (!(std::fabs(v) < 9.0e18f)) return num::sat_cast<int64_t>(v);
    const int64_t i = static_cast<int64_t>(v);
    return static_cast<float>(i) > v ? i - 1 : i;
}

// Base-2 radical inverse: k's 32 bits reversed, read as a binary fraction.
float radical_inverse(uint32_t k) {
    uint32_t r = 0;
    for (int b = 0; b < 32; ++b) r |= ((k >> b) & 1u) << (31 - b);
    return static_cast<float>(static_cast<double>(r) / 4294967296.0);
}

struct Angles {
    float sin_v;
    float cos_v;
};

// sin/cos of the polar angle of every row and the azimuth of every column of
// a w x h map at the given sub-texel offset: computed once, reused per texel.
std::vector<Angles> row_angles(uint32_t h, float offset) {
    std::vector<Angles> out(h);
    for (uint32_t i = 0; i < h; ++i) {
        const float theta = (static_cast<float>(i) + offset) / static_cast<float>(h) * kPi;
        out[i] = {std::sin(theta), std::cos(theta)};
    }
    return out;
}

std::vector<Angles> column_angles(uint32_t w, float offset) {
    std::vector<Angles> out(w);
    for (uint32_t j = 0; j < w; ++j) {
        const float phi = ((static_cast<float>(j) + offset) / static_cast<float>(w) - 0.5f) * kTwoPi;
        out[j] = {std::sin(phi), std::cos(phi)};
    }
    return out;
}

struct BlurSample {
    float sin_t, cos_t;  // angular offset from the texel's direction
    float sin_p, cos_p;  // azimuth around it
};

std::vector<BlurSample> blur_samples(float c) {
    std::vector<BlurSample> out(kBlurSamples);
    for (int k = 0; k < kBlurSamples; ++k) {
        const float q = num::fmax(1.0f - (static_cast<float>(k) + 0.5f) / static_cast<float>(kBlurSamples), 0.000001f);
        const float theta = num::fmin(c * std::sqrt(-2.0f * std::log(q)), kHalfPi);
        const float phi = kTwoPi * radical_inverse(static_cast<uint32_t>(k));
        out[k] = {std::sin(theta), std::cos(theta), std::sin(phi), std::cos(phi)};
    }
    return out;
}

std::vector<uint16_t> pack(const Level& level) {
    std::vector<uint16_t> out;
    out.reserve(level.pixels.size() * 4);
    for (const Color& p : level.pixels) {
        out.push_back(half_bits(p[0]));
        out.push_back(half_bits(p[1]));
        out.push_back(half_bits(p[2]));
        out.push_back(0x3C00);
    }
    return out;
}

}  // namespace

Color Level::sample(float x, float y, float z) const {
    if (width == 0 || height == 0 || pixels.size() < uint64_t(width) * height) return {0.0f, 0.0f, 0.0f};
    // Written out rather than through num::clamp and std::floor: this runs
    // tens of millions of times per map. NaN still goes to the low end.
    const float yc = y > 1.0f ? 1.0f : (y >= -1.0f ? y : -1.0f);
    const float phi = std::atan2(x, z);
    const float theta = std::acos(yc);
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    const float fx = (phi / kTwoPi + 0.5f) * w - 0.5f;
    const float fy0 = theta / kPi * h - 0.5f;
    const float fy = fy0 > h - 1.0f ? h - 1.0f : (fy0 >= 0.0f ? fy0 : 0.0f);
    const int64_t ix = floor_int(fx);
    const int64_t iy = floor_int(fy);
    const uint32_t x0 = wrap(ix, width);
    const uint32_t x1 = wrap(ix + 1, width);
    const uint32_t y0 = static_cast<uint32_t>(iy);
    const uint32_t y1 = y0 + 1 < height ? y0 + 1 : height - 1;
    const float tx = fx - static_cast<float>(ix);
    const float ty = fy - static_cast<float>(iy);
    const Color& p00 = pixels[size_t(y0) * width + x0];
    const Color& p10 = pixels[size_t(y0) * width + x1];
    const Color& p01 = pixels[size_t(y1) * width + x0];
    const Color& p11 = pixels[size_t(y1) * width + x1];
    Color out;
    for (int c = 0; c < 3; ++c) {
        out[c] = (1.0f - ty) * ((1.0f - tx) * p00[c] + tx * p10[c]) + ty * ((1.0f - tx) * p01[c] + tx * p11[c]);
    }
    return out;
}

uint16_t half_bits(float v) {
    float m = std::fabs(v);
    if (!(m <= 65000.0f)) m = 65000.0f;  // NaN and infinity land here too
    if (m < 0.000061f) return std::signbit(v) ? 0x8000 : 0x0000;
    const uint32_t bits = std::bit_cast<uint32_t>(m);
    uint16_t h = static_cast<uint16_t>((bits >> 13) + 0x4000u);
    if (v < 0.0f) h |= 0x8000;
    return h;
}

EnvMap from_level(Level level) {
    Level base;
    base.width = kBaseWidth;
    base.height = kBaseHeight;
    base.pixels.resize(size_t(kBaseWidth) * kBaseHeight);
    const std::array<std::vector<Angles>, 2> rows = {row_angles(kBaseHeight, 0.25f), row_angles(kBaseHeight, 0.75f)};
    const std::array<std::vector<Angles>, 2> cols = {column_angles(kBaseWidth, 0.25f),
                                                     column_angles(kBaseWidth, 0.75f)};
    par::for_each_row(kBaseHeight, [&](uint32_t i) {
        for (uint32_t j = 0; j < kBaseWidth; ++j) {
            Color sum = {0.0f, 0.0f, 0.0f};
            for (const auto& r : rows) {
                for (const auto& cl : cols) {
                    const Angles t = r[i];
                    const Angles p = cl[j];
                    const Color s = level.sample(t.sin_v * p.sin_v, t.cos_v, t.sin_v * p.cos_v);
                    for (int c = 0; c < 3; ++c) sum[c] += s[c];
                }
            }
            Color& out = base.pixels[size_t(i) * kBaseWidth + j];
            for (int c = 0; c < 3; ++c) out[c] = sum[c] * 0.25f;
        }
    });
    level = {};  // the source can be large: drop it before the blur passes
    return build(std::move(base));
}

Level blur_level(const Level& src, int i) {
    const float b1 = kLevelBlur[i];
    const float b0 = kLevelBlur[i - 1];
    const std::vector<BlurSample> samples = blur_samples(std::sqrt(b1 * b1 - b0 * b0));
    Level out;
    out.width = EnvMap::level_width(i);
    out.height = EnvMap::level_height(i);
    out.pixels.resize(size_t(out.width) * out.height);
    const std::vector<Angles> rows = row_angles(out.height, 0.5f);
    const std::vector<Angles> cols = column_angles(out.width, 0.5f);
    par::for_each_row(out.height, [&](uint32_t j) {
        for (uint32_t k = 0; k < out.width; ++k) {
            const float n[3] = {rows[j].sin_v * cols[k].sin_v, rows[j].cos_v, rows[j].sin_v * cols[k].cos_v};
            float t[3] = {1.0f, 0.0f, 0.0f};
            if (std::fabs(rows[j].cos_v) < 0.99f) {
                const float len = std::sqrt(n[2] * n[2] + n[0] * n[0]);
                t[0] = n[2] / len;
                t[2] = -n[0] / len;
            }
            const float b[3] = {n[1] * t[2] - n[2] * t[1], n[2] * t[0] - n[0] * t[2], n[0] * t[1] - n[1] * t[0]};
            Color sum = {0.0f, 0.0f, 0.0f};
            for (const BlurSample& s : samples) {
                float d[3];
                for (int a = 0; a < 3; ++a) d[a] = n[a] * s.cos_t + s.sin_t * (t[a] * s.cos_p + b[a] * s.sin_p);
                const Color c = src.sample(d[0], d[1], d[2]);
                for (int a = 0; a < 3; ++a) sum[a] += c[a];
            }
            Color& o = out.pixels[size_t(j) * out.width + k];
            for (int a = 0; a < 3; ++a) o[a] = sum[a] / static_cast<float>(kBlurSamples);
        }
    });
    return out;
}

EnvMap build(Level base) {
    std::array<Level, kLevelCount> levels;
    levels[0] = std::move(base);
    for (int i = 1; i < kLevelCount; ++i) levels[i] = blur_level(levels[i - 1], i);
    EnvMap map;
    for (int i = 0; i < kLevelCount; ++i) {
        map.levels[i] = pack(levels[i]);
        levels[i] = {};
    }
    return map;
}

}  // namespace engine::envmap
