#include "engine/touch/CircleFinder.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

#include "engine/util/Num.h"

namespace engine::touch_detect {
namespace {

constexpr float kTau = 2.0f * std::numbers::pi_v<float>;
constexpr std::size_t kMaxCircles = 60;

int round_int(float v) { return num::sat_cast<int>(std::round(v)); }

using Float4 = float __attribute__((vector_size(16)));
using Int4 = int __attribute__((vector_size(16)));

// std::round (half away from zero) for the bounded pixel coordinates of
// votes and rim samples, without a library call: |v| stays far below 2^23,
// so v minus its truncation is exact.
inline int round_coord(float v) {
    const int i = static_cast<int>(v);
    const float d = v - static_cast<float>(i);
    return i + (d >= 0.5f) - (d <= -0.5f);
}

// round_coord on four lanes (lane compares give -1 where true).
inline Int4 round_coords(Float4 v) {
    const Int4 i = __builtin_convertvector(v, Int4);
    const Float4 d = v - __builtin_convertvector(i, Float4);
    return i - (d >= 0.5f) + (d <= -0.5f);
}

// u of the peak test: the whole part of 1.1 times the circumference.
float peak_floor(int r) { return std::floor(1.1f * (kTau * static_cast<float>(r))); }

}  // namespace

CircleFinder::CircleFinder(uint32_t width, uint32_t height) : w_(width), h_(height) {
    const float w = static_cast<float>(width);
    rmin_ = std::max(round_int(0.025f * w), 3);
    rmax_ = std::max(round_int(0.07f * w), rmin_ + 1);
    spans_.resize(static_cast<std::size_t>(rmax_ - rmin_ + 1));
    for (int k = 0; k < 24; ++k) {
        const float theta = static_cast<float>(k) * kTau / 24.0f;
        cos_[static_cast<std::size_t>(k)] = std::cos(theta);
        sin_[static_cast<std::size_t>(k)] = std::sin(theta);
    }
}

uint64_t CircleFinder::buffer_bytes() const {
    uint64_t b = edges_.capacity() * sizeof(Edge);
    for (const auto& s : slices_) b += s.capacity() * sizeof(uint16_t);
    for (const auto& c : crossers_) b += c.capacity() * sizeof(uint32_t);
    for (const auto& t : touched_) b += t.capacity() * sizeof(uint32_t);
    for (const RingSpans& s : spans_) b += (s.in_hi.capacity() * 3) * sizeof(int);
    return b;
}

void CircleFinder::collect_edges(std::span<const float> L) {
    edges_.clear();
    if (w_ < 3 || h_ < 3) return;
    const std::size_t w = w_;
    for (std::size_t y = 1; y + 1 < h_; ++y) {
        const float* up = L.data() + (y - 1) * w;
        const float* mid = L.data() + y * w;
        const float* dn = L.data() + (y + 1) * w;
        for (std::size_t x = 1; x + 1 < w; ++x) {
            const float gx = (up[x + 1] + 2.0f * mid[x + 1] + dn[x + 1]) -
                             (up[x - 1] + 2.0f * mid[x - 1] + dn[x - 1]);
            const float gy = (dn[x - 1] + 2.0f * dn[x] + dn[x + 1]) -
                             (up[x - 1] + 2.0f * up[x] + up[x + 1]);
            const float m = std::sqrt(gx * gx + gy * gy);
            if (m >= 0.12f) {
                edges_.push_back({static_cast<uint32_t>(x), static_cast<uint32_t>(y), gx / m, gy / m});
            }
        }
    }
}

// Votes for radius r into its slice (which must be all zero) and notes the
// cells whose count reaches the peak floor, so the peak scan visits only them.
void CircleFinder::vote(int r) {
    const auto slot = static_cast<std::size_t>(r % 3);
    uint16_t* acc = slices_[slot].data();
    std::vector<uint32_t>& cross = crossers_[slot];
    std::vector<uint32_t>& touched = touched_[slot];
    cross.clear();
    touched.resize(sparse_ ? edges_.size() * 2 : 0);
    uint32_t* touch = touched.data();
    const auto floor_u = static_cast<uint32_t>(peak_floor(r));
    const auto need = static_cast<uint16_t>(std::max<uint32_t>((floor_u + 5) / 6, 1));  // 6 count >= u
    const float rf = static_cast<float>(r);
    const uint32_t w = w_, h = h_;
    for (const Edge& e : edges_) {
        // Both vote points at once: x - nx r, x + nx r, y - ny r, y + ny r.
        const float fx = static_cast<float>(e.x), fy = static_cast<float>(e.y);
        const float dx = e.nx * rf, dy = e.ny * rf;
        const Int4 p = round_coords(Float4{fx - dx, fx + dx, fy - dy, fy + dy});
        for (int k = 0; k < 2; ++k) {
            const auto x = static_cast<uint32_t>(p[k]), y = static_cast<uint32_t>(p[k + 2]);
            if (x >= w || y >= h) continue;  // negatives wrap to large values
            const uint32_t i = y * w + x;
            const uint16_t c = acc[i];
            if (c == UINT16_MAX) continue;
            acc[i] = static_cast<uint16_t>(c + 1);
            if (c + 1 == need) cross.push_back(i);
            if (sparse_) *touch++ = i;
        }
    }
    touched.resize(static_cast<std::size_t>(touch - touched.data()));
}

// Returns radius r's slice to zero: cell by cell when the votes were few,
// else by clearing the whole slice.
void CircleFinder::clear_slice(int r) {
    const auto slot = static_cast<std::size_t>(r % 3);
    uint16_t* acc = slices_[slot].data();
    if (sparse_) {
        for (uint32_t i : touched_[slot]) acc[i] = 0;
        touched_[slot].clear();
    } else {
        std::memset(acc, 0, slices_[slot].size() * sizeof(uint16_t));
    }
}

const CircleFinder::RingSpans& CircleFinder::spans(int r) {
    RingSpans& s = spans_[static_cast<std::size_t>(r - rmin_)];
    if (!s.in_hi.empty()) return s;
    const float rf = static_cast<float>(r);
    s.v = num::sat_cast<int>(std::ceil(1.5f * rf));
    // Distances grow with |dx| in every row, so each set is a span of |dx|.
    for (int dy = 0; dy <= s.v; ++dy) {
        int in_hi = -1, sur_lo = s.v + 1, sur_hi = -1;
        for (int dx = 0; dx <= s.v; ++dx) {
            const float fdx = static_cast<float>(dx), fdy = static_cast<float>(dy);
            const float d = std::sqrt(fdx * fdx + fdy * fdy);
            if (d < 0.7f * rf) in_hi = dx;
            if (1.2f * rf < d && d < 1.5f * rf) {
                sur_lo = std::min(sur_lo, dx);
                sur_hi = dx;
            }
        }
        s.in_hi.push_back(in_hi);
        s.sur_lo.push_back(sur_lo);
        s.sur_hi.push_back(sur_hi);
    }
    return s;
}

// A flat disc that differs from its surround, over the square of half-size
// ceil(1.5 r), which must lie inside the frame.
bool CircleFinder::flat_disc(int x, int y, int r, std::span<const float> L) {
    const RingSpans& s = spans(r);
    const int v = s.v;
    if (x - v < 0 || y - v < 0 || x + v >= static_cast<int>(w_) || y + v >= static_cast<int>(h_)) return false;
    float sum_in = 0.0f, sq_in = 0.0f, sum_out = 0.0f;
    uint32_t n_in = 0, n_out = 0;
    for (int dy = -v; dy <= v; ++dy) {
        const auto row = static_cast<std::size_t>(std::abs(dy));
        const float* line = L.data() + static_cast<std::size_t>(y + dy) * w_ + static_cast<std::size_t>(x);
        for (int dx = -s.in_hi[row]; dx <= s.in_hi[row]; ++dx) {
            sum_in += line[dx];
            sq_in += line[dx] * line[dx];
            ++n_in;
        }
        const int lo = s.sur_lo[row], hi = s.sur_hi[row];
        if (hi < lo) continue;
        for (int dx = -hi; dx <= -lo; ++dx) {
            sum_out += line[dx];
            ++n_out;
        }
        for (int dx = lo == 0 ? 1 : lo; dx <= hi; ++dx) {
            sum_out += line[dx];
            ++n_out;
        }
    }
    if (n_in == 0 || n_out == 0) return false;
    const float mean_in = sum_in / static_cast<float>(n_in);
    const float var_in = sq_in / static_cast<float>(n_in) - mean_in * mean_in;
    const float mean_out = sum_out / static_cast<float>(n_out);
    return std::fabs(mean_in - mean_out) > 0.05f && var_in < 0.05f;
}

// The rim: just inside the circle darker (or lighter) than just outside
// at 19 of 24 angles at least.
bool CircleFinder::rim(int x, int y, int r, std::span<const float> L) const {
    const float fx = static_cast<float>(x), fy = static_cast<float>(y);
    const float ri = static_cast<float>(r - 2), ro = static_cast<float>(r + 2);
    const int w = static_cast<int>(w_), h = static_cast<int>(h_);
    int darker = 0, lighter = 0;
    for (std::size_t k = 0; k < 24; ++k) {
        const int ix = round_coord(fx + ri * cos_[k]), iy = round_coord(fy + ri * sin_[k]);
        const int ox = round_coord(fx + ro * cos_[k]), oy = round_coord(fy + ro * sin_[k]);
        if (ix < 0 || iy < 0 || ix >= w || iy >= h || ox < 0 || oy < 0 || ox >= w || oy >= h) return false;
        const float in = L[static_cast<std::size_t>(iy) * w_ + static_cast<std::size_t>(ix)];
        const float out = L[static_cast<std::size_t>(oy) * w_ + static_cast<std::size_t>(ox)];
        if (in < out - 0.035f) ++darker;
        if (in > out + 0.035f) ++lighter;
    }
    return std::max(darker, lighter) >= 19;
}

void CircleFinder::peaks(int r, std::span<const float> L, std::vector<Candidate>& out) {
    std::vector<uint32_t>& cells = crossers_[static_cast<std::size_t>(r % 3)];
    std::sort(cells.begin(), cells.end());  // row by row, left to right
    const float c = kTau * static_cast<float>(r);
    const float u = peak_floor(r);
    const int r_lo = std::max(r - 1, rmin_), r_hi = std::min(r + 1, rmax_);
    for (uint32_t i : cells) {
        const int x = static_cast<int>(i % w_), y = static_cast<int>(i / w_);
        uint32_t sum = 0;
        for (int rr = r_lo; rr <= r_hi; ++rr) {
            const std::vector<uint16_t>& acc = slice(rr);
            for (int yy = std::max(y - 1, 0); yy <= std::min(y + 1, static_cast<int>(h_) - 1); ++yy) {
                for (int xx = std::max(x - 1, 0); xx <= std::min(x + 1, static_cast<int>(w_) - 1); ++xx) {
                    sum += acc[static_cast<std::size_t>(yy) * w_ + static_cast<std::size_t>(xx)];
                }
            }
        }
        if (static_cast<float>(sum) < u) continue;
        if (!flat_disc(x, y, r, L) || !rim(x, y, r, L)) continue;
        out.push_back({x, y, r, static_cast<float>(sum) / c});
    }
}

std::vector<Circle> CircleFinder::find(std::span<const float> L) {
    std::vector<Circle> taken;
    const std::size_t cells = static_cast<std::size_t>(w_) * h_;
    // Cells are indexed in 32 bits: a frame of 2^32 pixels (16 GiB of BGRA) finds nothing.
    if (L.size() < cells || w_ < 3 || h_ < 3 || cells > UINT32_MAX) return taken;
    for (auto& s : slices_) {
        if (s.size() != cells) s.assign(cells, 0);
    }
    collect_edges(L);
    // Scattered clears beat streaming ones only while the votes are few.
    sparse_ = edges_.size() * 16 < cells;
    std::vector<Candidate> cand;
    vote(rmin_);
    for (int r = rmin_; r <= rmax_; ++r) {
        if (r + 1 <= rmax_) vote(r + 1);
        peaks(r, L, cand);
        if (r - 1 >= rmin_) clear_slice(r - 1);
    }
    clear_slice(rmax_);

    std::stable_sort(cand.begin(), cand.end(),
                     [](const Candidate& a, const Candidate& b) { return a.score > b.score; });
    for (const Candidate& k : cand) {
        const float kx = static_cast<float>(k.x), ky = static_cast<float>(k.y), kr = static_cast<float>(k.r);
        bool near = false;
        for (const Circle& o : taken) {
            const float dx = kx - o.x, dy = ky - o.y;
            near = near || std::sqrt(dx * dx + dy * dy) < std::max(kr, o.r);
        }
        if (near) continue;
        taken.push_back({kx, ky, kr});
        if (taken.size() == kMaxCircles) break;
    }
    return taken;
}

}  // namespace engine::touch_detect
