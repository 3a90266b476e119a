#include "engine/frames/Canvas.h"

#include <algorithm>
#include <atomic>
#include <thread>

namespace engine::frames {
namespace {

float sgn(float v) { return v >= 0.0f ? 1.0f : -1.0f; }

// Windows smaller than this many pixels are not worth a thread.
constexpr int64_t parallel_pixels = 1 << 16;
constexpr int64_t rows_per_task = 16;

}  // namespace

float profile_at(std::span<const Knot> knots, float u) {
    if (knots.empty()) return 0.0f;
    if (u <= knots.front().at) return knots.front().level;
    for (size_t k = 1; k < knots.size(); ++k) {
        if (u <= knots[k].at) {
            const Knot& a = knots[k - 1];
            const Knot& b = knots[k];
            const float f = (u - a.at) / num::fmax(b.at - a.at, 0.000001f);
            return a.level + (b.level - a.level) * f;
        }
    }
    return knots.back().level;
}

float cell_noise(float x, float y) {
    const auto cx = static_cast<uint32_t>(num::sat_cast<int32_t>(std::floor(x)));
    const auto cy = static_cast<uint32_t>(num::sat_cast<int32_t>(std::floor(y)));
    uint32_t h = (cx * 2654435761u) ^ (cy * 2246822519u);
    h ^= h >> 15;
    h *= 739982445u;
    h ^= h >> 12;
    return static_cast<float>(h & 0xFFFFu) / 32767.5f - 1.0f;
}

Edge edge(const RoundRect& s, float x, float y) {
    const float cx = (s.x0 + s.x1) / 2.0f;
    const float cy = (s.y0 + s.y1) / 2.0f;
    const float hx = (s.x1 - s.x0) / 2.0f;
    const float hy = (s.y1 - s.y0) / 2.0f;
    const float dx = x - cx;
    const float dy = y - cy;
    const float radius = dy < 0.0f ? (dx < 0.0f ? s.radii[0] : s.radii[1]) : (dx < 0.0f ? s.radii[3] : s.radii[2]);
    const float r = std::min({radius, hx, hy});
    const float qx = std::fabs(dx) - hx + r;
    const float qy = std::fabs(dy) - hy + r;
    if (qx > 0.0f && qy > 0.0f) {
        const float l = std::sqrt(qx * qx + qy * qy);
        return {l - r, sgn(dx) * qx / l, sgn(dy) * qy / l};
    }
    if (qx > qy) return {qx - r, sgn(dx), 0.0f};
    return {qy - r, 0.0f, sgn(dy)};
}

float distance(const RoundRect& shape, float x, float y) { return edge(shape, x, y).d; }

Canvas::Canvas(uint32_t width, uint32_t height, float scale)
    : width_(width), height_(height), scale_(scale), pixels_(num::byte_count(width, height, 4), 0.0f) {}

bool Canvas::window(float x0, float y0, float x1, float y1, int64_t& i0, int64_t& i1, int64_t& j0,
                    int64_t& j1) const {
    auto low = [&](float v) { return std::max<int64_t>(num::sat_cast<int64_t>(std::floor(v * scale_)) - 2, 0); };
    auto high = [&](float v, uint32_t size) {
        return std::min<int64_t>(num::sat_cast<int64_t>(std::ceil(v * scale_)) + 2, size);
    };
    i0 = low(x0);
    i1 = high(x1, width_);
    j0 = low(y0);
    j1 = high(y1, height_);
    return i1 > i0 && j1 > j0;
}

void Canvas::for_rows(int64_t j0, int64_t j1, int64_t columns,
                      const std::function<void(int64_t, int64_t)>& rows) {
    const int64_t count = j1 - j0;
    const int64_t tasks = (count + rows_per_task - 1) / rows_per_task;
    const int64_t threads =
        std::min<int64_t>({static_cast<int64_t>(std::thread::hardware_concurrency()), tasks, 16});
    if (count * columns < parallel_pixels || threads < 2) {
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
    visit(shape.x0, shape.y0, shape.x1, shape.y1,
          [&](float* px, float x, float y) { blend(px, color, coverage(distance(shape, x, y))); });
}

void Canvas::cut(const RoundRect& shape) {
    visit(shape.x0, shape.y0, shape.x1, shape.y1, [&](float* px, float x, float y) {
        const float keep = 1.0f - coverage(distance(shape, x, y));
        for (int c = 0; c < 4; ++c) px[c] *= keep;
    });
}

std::vector<uint8_t> Canvas::to_rgba() const {
    std::vector<uint8_t> out(pixels_.size());
    for_rows(0, height_, width_, [&](int64_t r0, int64_t r1) {
        const size_t end = static_cast<size_t>(r1) * width_ * 4;
        for (size_t k = static_cast<size_t>(r0) * width_ * 4; k < end; ++k)
            out[k] = static_cast<uint8_t>(num::clamp(pixels_[k], 0.0f, 1.0f) * 255.0f + 0.5f);
    });
    return out;
}

Paint AntennaBand::operator()(float x, float y) const {
    const float d = distance(shape, x, y);
    const float a1 = num::clamp(0.5f - scale * d, 0.0f, 1.0f);
    const float a2 = num::clamp(0.5f + scale * (d + 0.86f * width), 0.0f, 1.0f);
    const float clip_d = std::max({clip[0] - x, x - clip[2], clip[1] - y, y - clip[3]});
    const float a3 = num::clamp(0.5f - scale * clip_d, 0.0f, 1.0f);
    auto tone = [&](float k) { return 0.62f * (k + 0.5f * (grey - k)); };
    return {{tone(color.r), tone(color.g), tone(color.b)}, a1 * a2 * a3 * 0.55f};
}

}  // namespace engine::frames
