#include "engine/palette/Palette.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/util/Num.h"

namespace engine::palette {
namespace {

using Rgb = std::array<float, 3>;

float distance2(const Rgb& a, const Rgb& b) {
    const float dr = a[0] - b[0], dg = a[1] - b[1], db = a[2] - b[2];
    return dr * dr + dg * dg + db * db;
}

// Index of the nearest centre; the centre added first wins ties.
std::size_t nearest(const Rgb& s, const std::vector<Rgb>& centres) {
    std::size_t best = 0;
    float best_d = distance2(s, centres[0]);
    for (std::size_t c = 1; c < centres.size(); ++c) {
        const float d = distance2(s, centres[c]);
        if (d < best_d) {
            best_d = d;
            best = c;
        }
    }
    return best;
}

// Farthest-point seeding: each next centre is the sample farthest from
// all centres so far (the later sample on ties).
std::vector<Rgb> seed(const std::vector<Rgb>& samples, std::size_t n) {
    std::vector<Rgb> centres{samples.front()};
    std::vector<float> near_d(samples.size());
    for (std::size_t i = 0; i < samples.size(); ++i) near_d[i] = distance2(samples[i], centres[0]);
    while (centres.size() < n) {
        std::size_t far = 0;
        for (std::size_t i = 1; i < samples.size(); ++i) {
            if (near_d[i] >= near_d[far]) far = i;
        }
        centres.push_back(samples[far]);
        for (std::size_t i = 0; i < samples.size(); ++i) {
            near_d[i] = std::min(near_d[i], distance2(samples[i], centres.back()));
        }
    }
    return centres;
}

Colour from_hue(float hue, float c, float m) {
    const float h6 = 6.0f * hue;
    const float x = c * (1.0f - std::fabs(std::fmod(h6, 2.0f) - 1.0f));
    const int sector = std::clamp(num::sat_cast<int>(h6), 0, 5);  // hue 1 draws like sector 5
    static constexpr int kOrder[6][3] = {{0, 1, 2}, {1, 0, 2}, {2, 0, 1}, {2, 1, 0}, {1, 2, 0}, {0, 2, 1}};
    const float parts[3] = {c, x, 0.0f};  // c, x, 0 placed per sector
    const int* o = kOrder[sector];
    return {parts[o[0]] + m, parts[o[1]] + m, parts[o[2]] + m};
}

}  // namespace

std::vector<Cluster> clusters(std::span<const uint8_t> rgba, std::size_t k) {
    std::vector<Rgb> samples;
    for (std::size_t i = 0; i + 4 <= rgba.size(); i += 4) {
        if (rgba[i + 3] > 128) {
            samples.push_back({rgba[i] / 255.0f, rgba[i + 1] / 255.0f, rgba[i + 2] / 255.0f});
        }
    }
    const std::size_t n = std::min(k, samples.size());
    if (n == 0) return {};
    std::vector<Rgb> centres = seed(samples, n);
    std::vector<std::size_t> counts(n);
    for (int round = 0; round < 12; ++round) {
        std::vector<Rgb> sums(n, Rgb{});
        std::fill(counts.begin(), counts.end(), 0);
        for (const Rgb& s : samples) {
            const std::size_t c = nearest(s, centres);
            for (int ch = 0; ch < 3; ++ch) sums[c][ch] += s[ch];
            ++counts[c];
        }
        for (std::size_t c = 0; c < n; ++c) {
            if (counts[c] == 0) continue;  // an empty centre stays where it is
            for (int ch = 0; ch < 3; ++ch) centres[c][ch] = sums[c][ch] / static_cast<float>(counts[c]);
        }
    }
    std::vector<Cluster> out;
    for (std::size_t c = 0; c < n; ++c) {
        out.push_back({{centres[c][0], centres[c][1], centres[c][2]},
                       static_cast<float>(counts[c]) / static_cast<float>(samples.size())});
    }
    std::stable_sort(out.begin(), out.end(), [](const Cluster& a, const Cluster& b) { return a.weight > b.weight; });
    return out;
}

Gradient auto_gradient(std::span<const uint8_t> rgba) {
    bool found = false;
    float best_score = 0.0f, best_s = 0.0f, best_h = 0.0f;
    for (const Cluster& cl : clusters(rgba, 6)) {
        const float r = cl.colour.r, g = cl.colour.g, b = cl.colour.b;
        const float mx = std::max({r, g, b}), mn = std::min({r, g, b}), d = mx - mn;
        if (d < 1e-6f) continue;  // grey
        const float L = (mx + mn) / 2.0f;
        const float S = L > 0.5f ? d / (2.0f - mx - mn) : d / (mx + mn);
        float sixths;
        if (mx == r) {
            sixths = std::fmod((g - b) / d, 6.0f);
            if (sixths < 0.0f) sixths += 6.0f;
        } else if (mx == g) {
            sixths = 2.0f + (b - r) / d;
        } else {
            sixths = 4.0f + (r - g) / d;
        }
        if (!(S >= 0.18f && cl.weight >= 0.01f && L >= 0.12f && L <= 0.9f)) continue;
        const float score = S * S * std::sqrt(cl.weight);
        if (!found || score >= best_score) {  // the later cluster wins ties
            found = true;
            best_score = score;
            best_s = S;
            best_h = sixths / 6.0f;
        }
    }
    if (!found) return {{0.36f, 0.42f, 0.98f}, {0.09f, 0.07f, 0.25f}};
    const float s = std::clamp(best_s, 0.45f, 0.85f);
    const float c1 = 0.76f * s;
    const float c2 = 0.9f * 0.32f * s;
    const float h2 = best_h + 0.04f;
    return {from_hue(best_h, c1, 0.62f - c1 / 2.0f), from_hue(h2 - std::trunc(h2), c2, 0.16f - c2 / 2.0f)};
}

}  // namespace engine::palette
