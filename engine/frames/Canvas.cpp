#include "engine/frames/Canvas.h"

#include <algorithm>
#include <atomic>
#include <thread>

#include "engine/util/Tasks.h"

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace engine::frames {
namespace {

// Windows smaller than this many pixels are not worth a thread.
constexpr int64_t parallel_pixels = 1 << 16;
constexpr int64_t rows_per_task = 16;

// trunc(clamp(v, 0, 1) * 255 + 0.5) for each value; NaN gives 0.
void to_bytes(const float* in, uint8_t* out, size_t n) {
    size_t k = 0;
#ifdef __SSE2__
    // The same float steps four values at a time: max/min take the second
    // operand on NaN, so NaN still clamps to 0.
    const __m128 zero = _mm_setzero_ps(), one = _mm_set1_ps(1.0f);
    const __m128 f255 = _mm_set1_ps(255.0f), half = _mm_set1_ps(0.5f);
    for (; k + 16 <= n; k += 16) {
        __m128i q[4];
        for (int m = 0; m < 4; ++m) {
            const __m128 v = _mm_min_ps(_mm_max_ps(_mm_loadu_ps(in + k + 4 * m), zero), one);
            q[m] = _mm_cvttps_epi32(_mm_add_ps(_mm_mul_ps(v, f255), half));
        }
        const __m128i w = _mm_packus_epi16(_mm_packs_epi32(q[0], q[1]), _mm_packs_epi32(q[2], q[3]));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + k), w);
    }
#endif
    for (; k < n; ++k) out[k] = static_cast<uint8_t>(clampf(in[k], 0.0f, 1.0f) * 255.0f + 0.5f);
}

}  // namespace

float profile_at(std::span<const Knot> knots, float u) {
    if (knots.empty()) return 0.0f;
    if (u <= knots.front().at) return knots.front().level;
    for (size_t k = 1; k < knots.size(); ++k) {
        if (u <= knots[k].at) {
            const Knot& a = knots[k - 1];
            const Knot& b = knots[k];
            const float f = (u - a.at) / maxf(b.at - a.at, 0.000001f);
            return a.level + (b.level - a.level) * f;
        }
    }
    return knots.back().level;
}

Canvas::Canvas(uint32_t width, uint32_t height, float scale) : Canvas(width, height, scale, height, true) {}

Canvas::Canvas(uint32_t width, uint32_t height, float scale, uint32_t row_count, bool parallel)
    : width_(width),
      height_(height),
      scale_(scale),
      row_count_(std::min(row_count, height)),
      parallel_(parallel),
      pixels_(num::byte_count(width, row_count_, 4), 0.0f) {}

Canvas Canvas::band(uint32_t width, uint32_t height, float scale, uint32_t row_count) {
    return Canvas(width, height, scale, row_count, false);
}

void Canvas::move_band(uint32_t first_row) {
    first_row_ = std::min(first_row, height_);
    row_count_ = std::min<uint32_t>(static_cast<uint32_t>(pixels_.size() / 4 / std::max(width_, 1u)),
                                    height_ - first_row_);
    std::fill(pixels_.begin(), pixels_.end(), 0.0f);
}

bool Canvas::window(float x0, float y0, float x1, float y1, int64_t& i0, int64_t& i1, int64_t& j0,
                    int64_t& j1) const {
    auto low = [&](float v) { return num::sat_cast<int64_t>(std::floor(v * scale_)) - 2; };
    auto high = [&](float v) { return num::sat_cast<int64_t>(std::ceil(v * scale_)) + 2; };
    i0 = std::max<int64_t>(low(x0), 0);
    i1 = std::min<int64_t>(high(x1), width_);
    j0 = std::max<int64_t>(low(y0), first_row_);
    j1 = std::min<int64_t>(high(y1), int64_t{first_row_} + row_count_);
    return i1 > i0 && j1 > j0;
}

void Canvas::for_rows(int64_t j0, int64_t j1, int64_t columns,
                      const std::function<void(int64_t, int64_t)>& rows) const {
    const int64_t count = j1 - j0;
    const int64_t tasks = (count + rows_per_task - 1) / rows_per_task;
    // The cores are asked only of work big enough to share out: small
    // drawing calls come by the thousand.
    const bool shared = parallel_ && count * columns >= parallel_pixels;
    const int64_t threads = shared ? std::min<int64_t>({static_cast<int64_t>(par::usable_cores()), tasks, 16}) : 1;
    if (threads < 2) {
        rows(j0, j1);
        return;
    }
    // Pixels never depend on one another, so rows can be shared out freely.
    std::atomic<int64_t> next{0};
    auto work = [&] {
        for (int64_t t; (t = next.fetch_add(1)) < tasks;) {
            const int64_t r0 = j0 + t * rows_per_task;
            rows(r0, std::min(r0 + rows_per_task, j1));
        }
    };
    std::vector<std::jthread> pool;
    pool.reserve(static_cast<size_t>(threads - 1));
    for (int64_t k = 1; k < threads; ++k) pool.emplace_back(work);
    work();
}

void Canvas::fill(const RoundRect& shape, Color color) {
    // Full coverage inside: blending at opacity 1 gives the colour itself.
    visit_shape(
        shape, 0.5f / scale_, [&](float* px, float, float, const Edge& e) { blend(px, color, coverage(e.d)); },
        [&](float* px, int64_t n) {
            for (; n > 0; --n, px += 4) blend(px, color, 1.0f);
        });
}

void Canvas::cut(const RoundRect& shape) {
    auto erase = [](float* px, float keep) {
        for (int c = 0; c < 4; ++c) px[c] *= keep;
    };
    visit_shape(
        shape, 0.5f / scale_, [&](float* px, float, float, const Edge& e) { erase(px, 1.0f - coverage(e.d)); },
        [&](float* px, int64_t n) {
            for (; n > 0; --n, px += 4) erase(px, 0.0f);
        });
}

std::vector<uint8_t> Canvas::to_rgba() const {
    std::vector<uint8_t> out(num::byte_count(width_, row_count_, 4));
    for_rows(0, row_count_, width_, [&](int64_t r0, int64_t r1) {
        const size_t from = static_cast<size_t>(r0) * width_ * 4;
        const size_t to = static_cast<size_t>(r1) * width_ * 4;
        to_bytes(pixels_.data() + from, out.data() + from, to - from);
    });
    return out;
}

void Canvas::write_rgba(uint8_t* picture) const {
    to_bytes(pixels_.data(), picture + num::byte_count(width_, first_row_, 4), num::byte_count(width_, row_count_, 4));
}

Paint AntennaBand::operator()(float x, float y) const {
    const float d = distance(shape, x, y);
    const float a1 = clampf(0.5f - scale * d, 0.0f, 1.0f);
    const float a2 = clampf(0.5f + scale * (d + 0.86f * width), 0.0f, 1.0f);
    const float clip_d = std::max({clip[0] - x, x - clip[2], clip[1] - y, y - clip[3]});
    const float a3 = clampf(0.5f - scale * clip_d, 0.0f, 1.0f);
    auto tone = [&](float k) { return 0.62f * (k + 0.5f * (grey - k)); };
    return {{tone(color.r), tone(color.g), tone(color.b)}, a1 * a2 * a3 * 0.55f};
}

}  // namespace engine::frames
