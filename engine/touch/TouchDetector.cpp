#include "engine/touch/TouchDetector.h"

#include <algorithm>
#include <cmath>
#include <compare>

#include "engine/util/Num.h"

namespace engine::touch_detect {
namespace {

float distance(float ax, float ay, float bx, float by) {
    const float dx = ax - bx, dy = ay - by;
    return std::sqrt(dx * dx + dy * dy);
}

float track_duration(const Track& tr) { return tr.points.back().t - tr.points.front().t; }

}  // namespace

void luma_of(std::span<const uint8_t> px, uint64_t count, std::vector<float>& out) {
    out.resize(count);
    for (uint64_t i = 0; i < count; ++i) {
        const uint8_t* p = px.data() + i * 4;
        out[i] = (0.3f * p[0] + 0.59f * p[1] + 0.11f * p[2]) / 255.0f;
    }
}

bool is_grey(std::span<const uint8_t> px, uint32_t width, uint32_t height, const Circle& c) {
    if (!(c.r >= 0.0f)) return false;
    const int e = num::sat_cast<int>(0.7f * c.r);
    const int cx = num::sat_cast<int>(c.x), cy = num::sat_cast<int>(c.y);
    float sum = 0.0f;
    uint32_t n = 0;
    for (int dy = -e; dy <= e; ++dy) {
        for (int dx = -e; dx <= e; ++dx) {
            if (dx * dx + dy * dy > e * e) continue;
            const int64_t x = int64_t{cx} + dx, y = int64_t{cy} + dy;
            if (x < 0 || y < 0 || x >= width || y >= height) continue;
            const uint64_t at = (static_cast<uint64_t>(y) * width + static_cast<uint64_t>(x)) * 4;
            if (at + 3 > px.size()) continue;
            const uint8_t* p = px.data() + at;
            const uint8_t hi = std::max({p[0], p[1], p[2]}), lo = std::min({p[0], p[1], p[2]});
            sum += static_cast<float>(hi - lo) / 255.0f;
            ++n;
        }
    }
    return n > 0 && sum / static_cast<float>(n) < 0.12f;
}

float Track::travel() const {
    const std::size_t n = points.size();
    if (n < 3) return 0.0f;
    std::vector<float> d;
    d.reserve(n);
    for (const touch::TouchPoint& p : points) d.push_back(distance(p.x, p.y, points[0].x, points[0].y));
    std::sort(d.begin(), d.end(), std::greater<float>());
    return d[std::min(std::max(n / 4, std::size_t{2}), n - 1)];
}

TouchDetector::TouchDetector(uint32_t width, uint32_t height)
    : w_(width), h_(height), finder_(width, height) {}

uint64_t TouchDetector::buffer_bytes() const {
    return finder_.buffer_bytes() + (plane_.capacity() + prev_plane_.capacity()) * sizeof(float);
}

void TouchDetector::push_frame(float t, std::span<const uint8_t> pixels) {
    const uint64_t n = num::byte_count(w_, h_, 1);
    if (n == 0 || pixels.size() < num::byte_count(w_, h_, 4)) return;
    if (std::isnan(first_t_)) first_t_ = t;
    last_t_ = t;
    luma_of(pixels, n, plane_);

    cut_ = false;
    if (has_prev_) {
        uint64_t changed = 0;
        for (uint64_t i = 0; i < n; ++i) changed += std::fabs(plane_[i] - prev_plane_[i]) > 0.06f;
        cut_ = static_cast<double>(changed) / static_cast<double>(n) > 0.08;
    }

    std::vector<Circle> grey;
    for (const Circle& c : finder_.find(plane_)) {
        if (is_grey(pixels, w_, h_, c)) grey.push_back(c);
    }
    std::vector<bool> used(grey.size(), false);
    link(grey, t, used);
    close_stale();
    for (std::size_t i = 0; i < grey.size(); ++i) {
        if (used[i]) continue;
        const Circle& c = grey[i];
        Track tr;
        tr.points.push_back({t, c.x / static_cast<float>(w_), c.y / static_cast<float>(h_)});
        tr.last_seen = counter_;
        tr.radius = c.r;
        tr.cut = cut_;
        tr.fresh = is_fresh(c);
        active_.push_back(std::move(tr));
    }

    std::swap(plane_, prev_plane_);
    has_prev_ = true;
    prev_circles_ = std::move(grey);
    ++counter_;
}

// Extends each active track with the nearest unused dot of about its size.
void TouchDetector::link(const std::vector<Circle>& grey, float t, std::vector<bool>& used) {
    const float w = static_cast<float>(w_), h = static_cast<float>(h_);
    for (Track& tr : active_) {
        const float px = tr.points.back().x * w, py = tr.points.back().y * h;
        std::size_t best = grey.size();
        float best_d = 0.0f;
        for (std::size_t i = 0; i < grey.size(); ++i) {
            if (used[i] || std::fabs(grey[i].r - tr.radius) > 2.0f) continue;
            const float d = distance(grey[i].x, grey[i].y, px, py);
            if (d > 0.12f * w) continue;
            if (best == grey.size() || d < best_d) {
                best = i;
                best_d = d;
            }
        }
        if (best == grey.size()) continue;
        const Circle& c = grey[best];
        used[best] = true;
        tr.points.push_back({t, c.x / w, c.y / h});
        tr.radius = 0.8f * tr.radius + 0.2f * c.r;
        tr.last_seen = counter_;
    }
}

// Tracks not extended in the last four frames (this one included) end.
void TouchDetector::close_stale() {
    auto still = std::stable_partition(active_.begin(), active_.end(),
                                       [&](const Track& tr) { return counter_ - tr.last_seen < 4; });
    std::move(still, active_.end(), std::back_inserter(closed_));
    active_.erase(still, active_.end());
}

// A dot is fresh when it was not there in the previous frame and appeared
// where nothing else around it changed.
bool TouchDetector::is_fresh(const Circle& c) const {
    for (const Circle& p : prev_circles_) {
        if (std::fabs(p.r - c.r) <= 2.0f && distance(p.x, p.y, c.x, c.y) < 3.0f * c.r) return false;
    }
    if (!has_prev_) return false;
    const int cx = num::sat_cast<int>(c.x), cy = num::sat_cast<int>(c.y);
    const int half = num::sat_cast<int>(std::ceil(1.8f * c.r));
    float sum_in = 0.0f, sum_out = 0.0f;
    uint32_t n_in = 0, n_out = 0;
    for (int dy = -half; dy <= half; ++dy) {
        for (int dx = -half; dx <= half; ++dx) {
            const int64_t x = int64_t{cx} + dx, y = int64_t{cy} + dy;
            if (x < 0 || y < 0 || x >= w_ || y >= h_) continue;
            const float fdx = static_cast<float>(dx), fdy = static_cast<float>(dy);
            const float d = std::sqrt(fdx * fdx + fdy * fdy);
            const std::size_t i = static_cast<std::size_t>(y) * w_ + static_cast<std::size_t>(x);
            // plane_ is this frame's plane until push_frame swaps it away.
            const float diff = std::fabs(plane_[i] - prev_plane_[i]);
            if (d < 0.7f * c.r) {
                sum_in += diff;
                ++n_in;
            } else if (1.3f * c.r < d && d < 1.8f * c.r) {
                sum_out += diff;
                ++n_out;
            }
        }
    }
    if (n_in == 0 || n_out == 0) return false;
    const float mean_in = sum_in / static_cast<float>(n_in);
    const float mean_out = sum_out / static_cast<float>(n_out);
    return mean_in > 0.04f && mean_out < 0.35f * mean_in;
}

DetectedTouches TouchDetector::finish() && {
    for (Track& tr : active_) closed_.push_back(std::move(tr));
    active_.clear();
    const float span = last_t_ - first_t_;
    std::vector<Track> kept;
    for (Track& tr : closed_) {
        if (tr.cut) continue;
        const float travel = tr.travel();
        const bool enough = tr.fresh ? tr.points.size() > 1 : tr.points.size() > 5 && travel > 0.05f;
        if (!enough) continue;
        const float dur = track_duration(tr);
        const bool long_still = (dur > 5.0f || (span > 1.0f && dur > 0.8f * span)) && travel <= 0.05f;
        if (!long_still) kept.push_back(std::move(tr));
    }
    closed_.clear();

    DetectedTouches out;
    if (kept.empty() || h_ == 0) return out;
    std::vector<float> radii;
    for (const Track& tr : kept) radii.push_back(tr.radius);
    std::sort(radii.begin(), radii.end(), [](float a, float b) { return std::strong_order(a, b) < 0; });
    const float median = radii[radii.size() / 2];
    std::erase_if(kept, [&](const Track& tr) { return std::fabs(tr.radius - median) > 2.5f; });
    std::stable_sort(kept.begin(), kept.end(), [](const Track& a, const Track& b) {
        return std::strong_order(a.points.front().t, b.points.front().t) < 0;
    });
    for (Track& tr : kept) out.tracks.push_back({std::move(tr.points)});
    out.radius = median / static_cast<float>(h_);
    return out;
}

}  // namespace engine::touch_detect
