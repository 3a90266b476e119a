#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <random>
#include <vector>

#include "engine/touch/TouchDetector.h"
#include "support/TouchFrames.h"

namespace touch_detector_test {

using namespace engine::touch_detect;
using touchframes::Frame;

namespace {

constexpr uint32_t W = 160, H = 240;

// The circle search written out plainly, with the whole vote accumulator,
// to hold the rolling-slice finder to the same answers.
std::vector<Circle> reference_circles(const std::vector<float>& L, uint32_t w, uint32_t h) {
    const int rmin = std::max(static_cast<int>(std::round(0.025f * static_cast<float>(w))), 3);
    const int rmax = std::max(static_cast<int>(std::round(0.07f * static_cast<float>(w))), rmin + 1);
    const int nr = rmax - rmin + 1, iw = static_cast<int>(w), ih = static_cast<int>(h);
    std::vector<uint16_t> acc(static_cast<std::size_t>(nr) * w * h, 0);
    auto at = [&](int r, int x, int y) -> uint16_t& {
        return acc[(static_cast<std::size_t>(r - rmin) * h + static_cast<std::size_t>(y)) * w + static_cast<std::size_t>(x)];
    };
    auto l = [&](int x, int y) { return L[static_cast<std::size_t>(y) * w + static_cast<std::size_t>(x)]; };
    for (int y = 1; y + 1 < ih; ++y) {
        for (int x = 1; x + 1 < iw; ++x) {
            const float gx = (l(x + 1, y - 1) + 2.0f * l(x + 1, y) + l(x + 1, y + 1)) - (l(x - 1, y - 1) + 2.0f * l(x - 1, y) + l(x - 1, y + 1));
            const float gy = (l(x - 1, y + 1) + 2.0f * l(x, y + 1) + l(x + 1, y + 1)) - (l(x - 1, y - 1) + 2.0f * l(x, y - 1) + l(x + 1, y - 1));
            const float m = std::sqrt(gx * gx + gy * gy);
            if (!(m >= 0.12f)) continue;
            const float nx = gx / m, ny = gy / m;
            for (int r = rmin; r <= rmax; ++r) {
                for (float s : {-1.0f, 1.0f}) {
                    const int px = static_cast<int>(std::round(s < 0 ? static_cast<float>(x) - nx * r : static_cast<float>(x) + nx * r));
                    const int py = static_cast<int>(std::round(s < 0 ? static_cast<float>(y) - ny * r : static_cast<float>(y) + ny * r));
                    if (px < 0 || py < 0 || px >= iw || py >= ih) continue;
                    if (at(r, px, py) < 65535) ++at(r, px, py);
                }
            }
        }
    }
    struct Cand { float x, y, r, score; };
    std::vector<Cand> cands;
    const float tau = 2.0f * std::numbers::pi_v<float>;
    for (int r = rmin; r <= rmax; ++r) {
        const float rf = static_cast<float>(r), c = tau * rf, u = std::floor(1.1f * c);
        for (int y = 0; y < ih; ++y) {
            for (int x = 0; x < iw; ++x) {
                if (6.0f * at(r, x, y) < u) continue;
                uint32_t sum = 0;
                for (int rr = std::max(r - 1, rmin); rr <= std::min(r + 1, rmax); ++rr)
                    for (int yy = std::max(y - 1, 0); yy <= std::min(y + 1, ih - 1); ++yy)
                        for (int xx = std::max(x - 1, 0); xx <= std::min(x + 1, iw - 1); ++xx) sum += at(rr, xx, yy);
                if (static_cast<float>(sum) < u) continue;
                const int v = static_cast<int>(std::ceil(1.5f * rf));
                if (x - v < 0 || y - v < 0 || x + v >= iw || y + v >= ih) continue;
                float si = 0, sq = 0, so = 0;
                int ni = 0, no = 0;
                for (int dy = -v; dy <= v; ++dy) {
                    for (int dx = -v; dx <= v; ++dx) {
                        const float fdx = static_cast<float>(dx), fdy = static_cast<float>(dy);
                        const float d = std::sqrt(fdx * fdx + fdy * fdy);
                        const float p = l(x + dx, y + dy);
                        if (d < 0.7f * rf) { si += p; sq += p * p; ++ni; }
                        else if (1.2f * rf < d && d < 1.5f * rf) { so += p; ++no; }
                    }
                }
                if (ni == 0 || no == 0) continue;
                const float mi = si / static_cast<float>(ni), var = sq / static_cast<float>(ni) - mi * mi, mo = so / static_cast<float>(no);
                if (!(std::fabs(mi - mo) > 0.05f && var < 0.05f)) continue;
                int dark = 0, light = 0;
                bool outside = false;
                for (int k = 0; k < 24; ++k) {
                    const float th = static_cast<float>(k) * tau / 24.0f;
                    const int ix = static_cast<int>(std::round(static_cast<float>(x) + (rf - 2) * std::cos(th)));
                    const int iy = static_cast<int>(std::round(static_cast<float>(y) + (rf - 2) * std::sin(th)));
                    const int ox = static_cast<int>(std::round(static_cast<float>(x) + (rf + 2) * std::cos(th)));
                    const int oy = static_cast<int>(std::round(static_cast<float>(y) + (rf + 2) * std::sin(th)));
                    if (ix < 0 || iy < 0 || ix >= iw || iy >= ih || ox < 0 || oy < 0 || ox >= iw || oy >= ih) { outside = true; break; }
                    dark += l(ix, iy) < l(ox, oy) - 0.035f;
                    light += l(ix, iy) > l(ox, oy) + 0.035f;
                }
                if (outside || std::max(dark, light) < 19) continue;
                cands.push_back({static_cast<float>(x), static_cast<float>(y), rf, static_cast<float>(sum) / c});
            }
        }
    }
    std::stable_sort(cands.begin(), cands.end(), [](const Cand& a, const Cand& b) { return a.score > b.score; });
    std::vector<Circle> taken;
    for (const Cand& k : cands) {
        bool near = false;
        for (const Circle& o : taken) near = near || std::hypot(k.x - o.x, k.y - o.y) < std::max(k.r, o.r);
        if (near) continue;
        taken.push_back({k.x, k.y, k.r});
        if (taken.size() == 60) break;
    }
    return taken;
}

Frame with_dot(float fx, float fy, float r = 8.0f, int variant = 0) {
    Frame f = touchframes::screen(W, H, variant);
    touchframes::dot(f, fx * W, fy * H, r);
    return f;
}

DetectedTouches run(const std::vector<std::pair<float, Frame>>& frames, uint32_t w = W, uint32_t h = H) {
    TouchDetector d(w, h);
    for (const auto& [t, f] : frames) d.push_frame(t, f.bgra);
    return std::move(d).finish();
}

// One swipe: the dot moves from (x0, y0) to (x1, y1) over n frames at 30 fps.
void swipe(std::vector<std::pair<float, Frame>>& out, float t0, int n, float x0, float y0, float x1, float y1) {
    for (int i = 0; i < n; ++i) {
        const float f = static_cast<float>(i) / static_cast<float>(n - 1);
        out.push_back({t0 + i / 30.0f, with_dot(x0 + (x1 - x0) * f, y0 + (y1 - y0) * f)});
    }
}

}  // namespace

TEST(CircleFinder, MatchesTheWholeAccumulator) {
    std::mt19937 rng(7);
    std::vector<Frame> frames;
    frames.push_back(touchframes::screen(W, H));
    Frame many = touchframes::screen(W, H, 1);
    touchframes::dot(many, 40, 60, 6.5f);
    touchframes::dot(many, 110, 150, 9.0f, 90);
    touchframes::dot(many, 8, 200, 8.0f);  // crosses the edge
    touchframes::dot(many, 80, 215, 4.2f, 200);
    frames.push_back(many);
    Frame noisy = with_dot(0.5f, 0.5f, 7.3f);
    std::uniform_int_distribution<int> jitter(-25, 25);
    for (uint8_t& b : noisy.bgra) b = static_cast<uint8_t>(std::clamp(b + jitter(rng), 0, 255));
    frames.push_back(noisy);
    for (std::size_t i = 0; i < frames.size(); ++i) {
        const Frame& f = frames[i];
        std::vector<float> L;
        luma_of(f.bgra, static_cast<uint64_t>(W) * H, L);
        CircleFinder finder(W, H);
        const std::vector<Circle> want = reference_circles(L, W, H);
        EXPECT_EQ(want.empty(), i == 0) << i;
        EXPECT_EQ(finder.find(L), want);
        EXPECT_EQ(finder.find(L), want);  // buffers come back clean for the next frame
    }
}

TEST(CircleFinder, FindsDotsButNotAtTheEdge) {
    Frame f = touchframes::screen(W, H);
    touchframes::dot(f, 50, 100, 8.0f);
    touchframes::dot(f, 6, 30, 8.0f);  // its 1.5 r surround leaves the frame
    std::vector<float> L;
    luma_of(f.bgra, static_cast<uint64_t>(W) * H, L);
    CircleFinder finder(W, H);
    EXPECT_EQ(finder.min_radius(), 4);
    EXPECT_EQ(finder.max_radius(), 11);
    const std::vector<Circle> found = finder.find(L);
    ASSERT_FALSE(found.empty());
    EXPECT_NEAR(found[0].x, 50, 1);
    EXPECT_NEAR(found[0].y, 100, 1);
    EXPECT_NEAR(found[0].r, 8, 1);
    for (const Circle& c : found) EXPECT_GT(c.x, 12);
}

TEST(TouchDetect, GreyAndTravel) {
    Frame f = touchframes::screen(W, H);
    touchframes::dot(f, 50, 100, 8.0f);
    EXPECT_TRUE(is_grey(f.bgra, W, H, {50, 100, 8}));
    EXPECT_FALSE(is_grey(f.bgra, W, H, {50, 100, -1}));
    EXPECT_FALSE(is_grey(f.bgra, W, H, {50, 100, std::numeric_limits<float>::quiet_NaN()}));
    EXPECT_FALSE(is_grey(f.bgra, W, H, {80, 10, 6}));  // on the coloured bar
    EXPECT_TRUE(is_grey(f.bgra, W, H, {0, 120, 3}));    // only the pixels inside the frame count
    EXPECT_FALSE(is_grey(f.bgra, W, H, {-50, -50, 3}));

    Track tr;
    EXPECT_EQ(tr.travel(), 0.0f);
    tr.points = {{0, 0, 0}, {0, 0.1f, 0}, {0, 0.2f, 0}, {0, 0.3f, 0}, {0, 0.4f, 0}, {0, 0.9f, 0}, {0, 0.5f, 0}, {0, 0.6f, 0}};
    EXPECT_FLOAT_EQ(tr.travel(), 0.5f);  // n = 8: third largest, a stray jump does not count
    tr.points.resize(2);
    EXPECT_EQ(tr.travel(), 0.0f);
}

TEST(TouchDetect, AMovingDotGivesOneTrack) {
    std::vector<std::pair<float, Frame>> frames;
    swipe(frames, 0.5f, 12, 0.3f, 0.4f, 0.7f, 0.6f);
    const DetectedTouches out = run(frames);
    ASSERT_EQ(out.tracks.size(), 1u);
    const auto& pts = out.tracks[0].points;
    ASSERT_EQ(pts.size(), 12u);
    EXPECT_EQ(pts.front().t, 0.5f);
    EXPECT_NEAR(pts.front().x, 0.3f, 1.0f / W);
    EXPECT_NEAR(pts.back().y, 0.6f, 1.0f / H);
    EXPECT_NEAR(out.radius, 8.0f / H, 1.5f / H);
}

TEST(TouchDetect, EmptyAndInvalidInput) {
    EXPECT_EQ(run({}), DetectedTouches{});
    EXPECT_EQ(run({{0.0f, touchframes::screen(W, H)}}), DetectedTouches{});

    TouchDetector zero(0, 10);
    zero.push_frame(0.0f, std::vector<uint8_t>(400, 0));
    EXPECT_EQ(zero.frames(), 0u);
    EXPECT_EQ(std::move(zero).finish(), DetectedTouches{});

    // A short buffer is ignored and does not count towards ending a track.
    std::vector<std::pair<float, Frame>> frames;
    swipe(frames, 0.0f, 4, 0.3f, 0.4f, 0.4f, 0.45f);
    TouchDetector d(W, H);
    for (const auto& [t, f] : frames) d.push_frame(t, f.bgra);
    const std::vector<uint8_t> short_frame(static_cast<std::size_t>(W) * H * 4 - 1, 0);
    for (int i = 0; i < 6; ++i) d.push_frame(1.0f, short_frame);
    EXPECT_EQ(d.frames(), 4u);
    std::vector<std::pair<float, Frame>> more;
    swipe(more, 0.2f, 4, 0.42f, 0.46f, 0.55f, 0.5f);
    for (const auto& [t, f] : more) d.push_frame(t, f.bgra);
    const DetectedTouches out = std::move(d).finish();
    ASSERT_EQ(out.tracks.size(), 1u);
    EXPECT_EQ(out.tracks[0].points.size(), 8u);

    const float nan = std::numeric_limits<float>::quiet_NaN();
    TouchDetector n(W, H);
    n.push_frame(nan, with_dot(0.5f, 0.5f).bgra);
    n.push_frame(nan, with_dot(0.5f, 0.5f).bgra);
    EXPECT_EQ(n.frames(), 2u);
    EXPECT_NO_FATAL_FAILURE(std::move(n).finish());
}

TEST(TouchDetect, TracksEndAfterFourMissedFrames) {
    for (int gap : {3, 4}) {
        std::vector<std::pair<float, Frame>> frames;
        swipe(frames, 0.0f, 7, 0.3f, 0.3f, 0.45f, 0.35f);
        for (int i = 0; i < gap; ++i) frames.push_back({0.3f + i / 30.0f, touchframes::screen(W, H)});
        swipe(frames, 0.5f, 7, 0.47f, 0.36f, 0.65f, 0.45f);
        EXPECT_EQ(run(frames).tracks.size(), gap == 3 ? 1u : 2u) << gap;
    }
}

TEST(TouchDetect, TapsNeedToBeFreshAndSeenTwice) {
    const Frame bg = touchframes::screen(W, H);
    const Frame dot = with_dot(0.5f, 0.5f);
    EXPECT_TRUE(run({{0.0f, bg}, {0.1f, dot}, {0.2f, bg}}).tracks.empty());
    const DetectedTouches two = run({{0.0f, bg}, {0.1f, dot}, {0.133f, dot}, {0.2f, bg}});
    ASSERT_EQ(two.tracks.size(), 1u);
    EXPECT_EQ(two.tracks[0].points.size(), 2u);
    // Seen from the very first frame there is nothing to compare with: not fresh.
    EXPECT_TRUE(run({{0.0f, dot}, {0.1f, dot}, {0.2f, bg}}).tracks.empty());
}

TEST(TouchDetect, LongStillDotsAreDropped) {
    const Frame bg = touchframes::screen(W, H);
    const Frame dot = with_dot(0.5f, 0.5f);
    std::vector<std::pair<float, Frame>> over5 = {{0.0f, bg}};
    for (int i = 1; i <= 7; ++i) over5.push_back({static_cast<float>(i), dot});
    over5.push_back({20.0f, bg});
    EXPECT_TRUE(run(over5).tracks.empty());

    // Most of a recording longer than 1 s: dropped; a shorter hold: kept.
    auto hold = [&](int frames_with_dot) {
        std::vector<std::pair<float, Frame>> f = {{0.0f, bg}};
        for (int i = 1; i <= frames_with_dot; ++i) f.push_back({0.1f * i, dot});
        for (int i = frames_with_dot + 1; i <= 12; ++i) f.push_back({0.1f * i, bg});
        return run(f).tracks.size();
    };
    EXPECT_EQ(hold(11), 0u);
    EXPECT_EQ(hold(5), 1u);
}

TEST(TouchDetect, DotsStartedOnACutAreDropped) {
    for (int variant : {0, 1}) {
        std::vector<std::pair<float, Frame>> frames;
        swipe(frames, 0.0f, 8, 0.3f, 0.3f, 0.5f, 0.35f);
        // A second finger lands; with variant 1 the screen changes at that frame.
        for (int i = 0; i < 8; ++i) {
            Frame f = touchframes::screen(W, H, variant);
            touchframes::dot(f, (0.5f + 0.02f * i) * W, 0.35f * H, 8.0f);
            touchframes::dot(f, (0.3f + 0.03f * i) * W, 0.75f * H, 8.0f);
            frames.push_back({0.3f + i / 30.0f, f});
        }
        const DetectedTouches out = run(frames);
        ASSERT_EQ(out.tracks.size(), variant ? 1u : 2u);
        EXPECT_EQ(out.tracks[0].points.size(), 16u);  // the first finger carries on through the cut
    }
}

TEST(TouchDetect, BuffersDoNotGrowWithTheRadii) {
    const uint32_t w = 1920, h = 1080;
    Frame f = touchframes::screen(w, h);
    touchframes::dot(f, 900, 500, 60.0f);
    TouchDetector d(w, h);
    d.push_frame(0.0f, f.bgra);
    d.push_frame(0.1f, f.bgra);
    const uint64_t pixels = uint64_t{w} * h;
    // 87 radii would need 348 bytes a pixel for the whole accumulator.
    EXPECT_LT(d.buffer_bytes(), 24 * pixels);
    EXPECT_GE(d.buffer_bytes(), 14 * pixels);
}

}  // namespace touch_detector_test
