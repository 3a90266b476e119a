#include "OstrelKit/analysis/CloseUps.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "OstrelKit/platform/NumText.h"
#include "base/Num.h"

namespace ostrel {

std::optional<SquareToQuad> SquareToQuad::make(const std::vector<Point>& corners) {
    if (corners.size() != 4) return std::nullopt;
    const double x0 = corners[0].x, y0 = corners[0].y, x1 = corners[1].x, y1 = corners[1].y;
    const double x2 = corners[2].x, y2 = corners[2].y, x3 = corners[3].x, y3 = corners[3].y;
    const double sx = x0 - x1 + x2 - x3, sy = y0 - y1 + y2 - y3;
    SquareToQuad m;
    if (std::fabs(sx) < 1e-9 && std::fabs(sy) < 1e-9) {
        // A parallelogram: the affine map.
        m.a = x1 - x0, m.b = x3 - x0, m.c = x0;
        m.d = y1 - y0, m.e = y3 - y0, m.f = y0;
        return m;
    }
    const double dx1 = x1 - x2, dx2 = x3 - x2, dy1 = y1 - y2, dy2 = y3 - y2;
    const double den = dx1 * dy2 - dy1 * dx2;
    if (!(std::fabs(den) > 1e-12)) return std::nullopt;
    m.g = (sx * dy2 - dx2 * sy) / den;
    m.h = (dx1 * sy - sx * dy1) / den;
    m.a = x1 - x0 + m.g * x1, m.b = x3 - x0 + m.h * x3, m.c = x0;
    m.d = y1 - y0 + m.g * y1, m.e = y3 - y0 + m.h * y3, m.f = y0;
    return m;
}

Point SquareToQuad::map(double u, double v) const {
    const double w = denominator(u, v);
    return {(a * u + b * v + c) / w, (d * u + e * v + f) / w};
}

namespace Review {

namespace {

constexpr int64_t kScreenGrid = 16;  // sample points across a screen, each way
constexpr int64_t kDetailGrid = 24;  // brightness samples across a rectangle
constexpr double kDetailStep = 0.06;       // a brightness step that counts as detail

bool viewHolds(const Rect& r, const Point& p) {
    return p.x >= r.x && p.x < maxX(r) && p.y >= r.y && p.y < maxY(r);
}

ReviewIssue emptyCloseUpIssue(double s, double e, OutputAspect aspect, const std::vector<CameraShot>& shots) {
    ReviewIssue issue;
    issue.kind = ReviewIssue::Kind::closeUpEmpty;
    issue.start = s;
    issue.end = e;
    issue.aspect = aspect;
    for (const CameraShot& shot : shots) {
        if (shot.isDevice() || !(shot.start <= e && shot.start + shot.duration >= s)) continue;
        issue.target = ReviewIssue::Target{ReviewIssue::Target::Kind::shot, shot.id};
        break;
    }
    issue.message = "The close-up from " + NumText::fixed(s, 1) + " s to " + NumText::fixed(e, 1) +
                    " s shows an empty part of the screen. Frame something with content, start the shot when "
                    "it's there, or go wide.";
    return issue;
}

}  // namespace

std::vector<CloseUpView> closeUpViews(const std::vector<DeviceSample>& samples) {
    constexpr int64_t n = kScreenGrid;
    constexpr double cell = 1.0 / double(n);
    std::vector<CloseUpView> out;
    for (const DeviceSample& s : samples) {
        const std::optional<SquareToQuad> m = SquareToQuad::make(s.screen);
        if (!m) continue;
        int64_t count = 0;
        double x0 = 1, y0 = 1, x1 = 0, y1 = 0;
        for (int64_t j = 0; j < n; ++j) {
            for (int64_t k = 0; k < n; ++k) {
                const double u = (double(k) + 0.5) / double(n), v = (double(j) + 0.5) / double(n);
                if (!(m->denominator(u, v) > 1e-9)) continue;
                const Point p = m->map(u, v);
                if (!(p.x >= 0 && p.x <= 1 && p.y >= 0 && p.y <= 1)) continue;
                ++count;
                x0 = std::fmin(x0, u - cell / 2);
                y0 = std::fmin(y0, v - cell / 2);
                x1 = std::fmax(x1, u + cell / 2);
                y1 = std::fmax(y1, v + cell / 2);
            }
        }
        // Neither the whole screen (a wide shot) nor barely any of it.
        if (count < n * n / 16 || !(double(count) < 0.75 * double(n * n))) continue;
        x0 = std::fmax(x0, 0.0), y0 = std::fmax(y0, 0.0), x1 = std::fmin(x1, 1.0), y1 = std::fmin(y1, 1.0);
        out.push_back({s.time, {x0, y0, x1 - x0, y1 - y0}});
    }
    return out;
}

double detail(const LumaGrid& grid, const Rect& rect) {
    constexpr int64_t n = kDetailGrid;
    std::array<std::array<double, n>, n> b{};
    for (int64_t i = 0; i < n; ++i)
        for (int64_t j = 0; j < n; ++j)
            b[i][j] = grid.brightness(float(rect.x + rect.width * (double(j) + 0.5) / double(n)),
                                      float(rect.y + (double(i) + 0.5) * rect.height / double(n)));
    std::array<std::array<bool, n>, n> marked{};
    for (int64_t i = 0; i < n; ++i) {
        for (int64_t j = 0; j < n; ++j) {
            if (j + 1 < n && std::fabs(b[i][j + 1] - b[i][j]) > kDetailStep) marked[i][j] = marked[i][j + 1] = true;
            if (i + 1 < n && std::fabs(b[i + 1][j] - b[i][j]) > kDetailStep) marked[i][j] = marked[i + 1][j] = true;
        }
    }
    // Blocks of 4 x 4 samples holding a mark.
    int64_t blocks = 0;
    for (int64_t bi = 0; bi < n; bi += 4) {
        for (int64_t bj = 0; bj < n; bj += 4) {
            bool any = false;
            for (int64_t i = bi; i < bi + 4 && !any; ++i)
                for (int64_t j = bj; j < bj + 4 && !any; ++j) any = marked[i][j];
            blocks += any ? 1 : 0;
        }
    }
    return double(blocks) / 36;
}

double detail(const QImage& picture, const Rect& rect) {
    const std::optional<LumaGrid> grid = LumaGrid::make(picture);
    // A picture that cannot be read never counts as empty.
    if (!grid) return 1.0;
    return detail(*grid, rect);
}

DetailMap DetailMap::make(const LumaGrid& grid) {
    constexpr int64_t w = columns * 3, h = rows * 3;
    std::vector<double> b(size_t(w * h));
    for (int64_t i = 0; i < h; ++i)
        for (int64_t j = 0; j < w; ++j)
            b[size_t(i * w + j)] = grid.brightness((float(j) + 0.5f) / float(w), (float(i) + 0.5f) / float(h));
    DetailMap map;
    map.busy.assign(size_t(columns * rows), false);
    for (int64_t i = 0; i < h; ++i) {
        for (int64_t j = 0; j < w; ++j) {
            const double here = b[size_t(i * w + j)];
            // Only the sample's own cell is marked.
            const bool step = (j + 1 < w && std::fabs(b[size_t(i * w + j + 1)] - here) > kDetailStep) ||
                              (i + 1 < h && std::fabs(b[size_t((i + 1) * w + j)] - here) > kDetailStep);
            if (step) map.busy[size_t((i / 3) * columns + j / 3)] = true;
        }
    }
    return map;
}

std::optional<DetailMap> DetailMap::make(const QImage& picture) {
    const std::optional<LumaGrid> grid = LumaGrid::make(picture);
    if (!grid) return std::nullopt;
    return make(*grid);
}

bool DetailMap::matches(const DetailMap& other) const {
    if (busy.empty() || busy.size() != other.busy.size()) return false;
    int64_t agree = 0;
    for (size_t i = 0; i < busy.size(); ++i) agree += busy[i] == other.busy[i] ? 1 : 0;
    return double(agree) >= 0.9 * double(busy.size());
}

std::optional<DetailMap::Window> DetailMap::fullest(Size size, Point near) const {
    if (busy.size() != size_t(columns * rows)) return std::nullopt;
    const auto cells = [](double fraction, int64_t count) {
        return std::clamp<int64_t>(base::num::sat_cast<int64_t>(std::round(fraction * double(count))), 2, count);
    };
    const int64_t cw = cells(size.width, columns), ch = cells(size.height, rows);

    // Summed-area table: sums[r][c] = busy cells above and left of (r, c).
    std::vector<int64_t> sums(size_t((rows + 1) * (columns + 1)), 0);
    const auto at = [&](int64_t r, int64_t c) -> int64_t& { return sums[size_t(r * (columns + 1) + c)]; };
    for (int64_t r = 0; r < rows; ++r)
        for (int64_t c = 0; c < columns; ++c)
            at(r + 1, c + 1) = at(r, c + 1) + at(r + 1, c) - at(r, c) + (busy[size_t(r * columns + c)] ? 1 : 0);

    std::optional<Window> best;
    double bestScore = 0;
    for (int64_t r = 0; r + ch <= rows; ++r) {
        for (int64_t c = 0; c + cw <= columns; ++c) {
            const int64_t count = at(r + ch, c + cw) - at(r, c + cw) - at(r + ch, c) + at(r, c);
            const double share = double(count) / double(cw * ch);
            const Rect rect{double(c) / double(columns), double(r) / double(rows), double(cw) / double(columns),
                            double(ch) / double(rows)};
            const double score =
                share - 0.3 * std::hypot(rect.x + rect.width / 2 - near.x, rect.y + rect.height / 2 - near.y);
            if (best && !(score > bestScore)) continue;
            best = Window{rect, share};
            bestScore = score;
        }
    }
    return best;
}

std::vector<ReviewIssue> emptyCloseUps(const std::vector<CloseUpView>& views, const std::vector<QImage>& frames,
                                       const std::vector<double>& taps, const std::vector<CameraShot>& shots,
                                       OutputAspect aspect, const PointerAt& pointer) {
    std::vector<double> empty;
    for (size_t i = 0; i < views.size() && i < frames.size(); ++i) {
        if (frames[i].isNull()) continue;
        if (pointer) {
            const std::optional<Point> p = pointer(views[i].time);
            if (p && viewHolds(views[i].view, *p)) continue;
        }
        if (detail(frames[i], views[i].view) < emptyDetail) empty.push_back(views[i].time);
    }

    std::vector<ClosedRange> runs;
    for (double t : empty) {
        if (!runs.empty() && t - runs.back().upper < 0.3)
            runs.back().upper = t;
        else
            runs.push_back({t, t});
    }

    std::vector<ReviewIssue> out;
    for (const ClosedRange& run : runs) {
        const double s = run.lower, e = run.upper + sampleStep;
        // A tap about the run explains the empty screen; with the pointer
        // known the window follows it more closely.
        const auto tapped = [&](double from, double to) {
            return std::any_of(taps.begin(), taps.end(), [&](double t) { return t > from && t < to; });
        };
        if (pointer ? tapped(s - 0.05, e - 0.05) : tapped(s - 0.3, e + 0.3)) continue;
        if (!(e - s >= emptyCloseUpSeconds)) continue;
        out.push_back(emptyCloseUpIssue(s, e, aspect, shots));
    }
    return out;
}

}  // namespace Review

}  // namespace ostrel
