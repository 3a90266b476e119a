#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/frames/Canvas.h"

namespace canvas_test {

using namespace engine::frames;

namespace {

const float* pixel(const Canvas& c, uint32_t i, uint32_t j) {
    return c.pixels().data() + (static_cast<size_t>(j - c.first_row()) * c.width() + i) * 4;
}

bool all_zero(const Canvas& c) {
    for (float v : c.pixels())
        if (v != 0.0f) return false;
    return true;
}

}  // namespace

TEST(Canvas, RoundRectDistance) {
    const RoundRect box = rect(0, 0, 100, 60, 10);
    EXPECT_FLOAT_EQ(distance(box, 50, 30), -30.0f);  // centre: nearest side is the top
    EXPECT_FLOAT_EQ(distance(box, 50, 0), 0.0f);
    EXPECT_FLOAT_EQ(distance(box, 110, 30), 10.0f);
    EXPECT_FLOAT_EQ(distance(box, -3, -4), std::sqrt(13.0f * 13 + 14 * 14) - 10);  // outside a corner
    // Each quadrant has its own radius.
    const RoundRect mixed{{0, 20, 0, 0}, 0, 0, 100, 100};
    EXPECT_FLOAT_EQ(distance(mixed, 0, 0), 0.0f);
    EXPECT_GT(distance(mixed, 99.5f, 0.5f), 0.0f);
}

TEST(Canvas, RadiusIsLimitedToHalfTheSize) {
    // Radii 100 on a 20 x 40 box: a stadium with round ends of radius 10.
    const RoundRect s = rect(0, 0, 20, 40, 100);
    EXPECT_NEAR(distance(s, 10, 0), 0.0f, 1e-5f);
    EXPECT_NEAR(distance(s, 0, 20), 0.0f, 1e-5f);
    const float a = 0.7f;
    EXPECT_NEAR(distance(s, 10 + 10 * std::cos(a), 10 - 10 * std::sin(a)), 0.0f, 1e-4f);
    EXPECT_NEAR(distance(s, 10, 10), -10.0f, 1e-5f);
}

TEST(Canvas, EdgeNormalPointsOutwards) {
    const RoundRect s = rect(0, 0, 100, 100, 20);
    const Edge top = edge(s, 50, 5);
    EXPECT_EQ(top.nx, 0.0f);
    EXPECT_EQ(top.ny, -1.0f);
    const Edge right = edge(s, 97, 50);
    EXPECT_EQ(right.nx, 1.0f);
    const Edge corner = edge(s, 100, 100);
    EXPECT_NEAR(corner.nx, std::sqrt(0.5f), 1e-6f);
    EXPECT_NEAR(corner.ny, std::sqrt(0.5f), 1e-6f);
}

TEST(Canvas, CoverageIsOneHalfOnTheOutline) {
    Canvas c(4, 1, 1.0f);
    EXPECT_EQ(c.coverage(0), 0.5f);
    // The left edge runs through the centre of pixel 0.
    c.fill(rect(0.5f, -10, 10, 10), {1, 1, 1});
    EXPECT_EQ(pixel(c, 0, 0)[3], 0.5f);
    EXPECT_EQ(pixel(c, 1, 0)[3], 1.0f);
    EXPECT_EQ(c.to_rgba()[3], 128);  // 0.5 * 255 + 0.5
}

TEST(Canvas, ShapesOutsideLeaveTheCanvasAlone) {
    Canvas c(16, 16, 1.0f);
    c.fill(rect(40, 40, 60, 60), {1, 0, 0});
    c.fill(rect(-60, 2, -20, 8), {1, 0, 0});
    c.cut(rect(-10, -10, 30, 30));
    EXPECT_TRUE(all_zero(c));
    // Overlapping the edge: drawn on the part inside.
    c.fill(rect(-8, -8, 4, 4), {0, 1, 0});
    EXPECT_EQ(pixel(c, 0, 0)[1], 1.0f);
    EXPECT_EQ(pixel(c, 3, 3)[3], 1.0f);
    EXPECT_EQ(pixel(c, 8, 8)[3], 0.0f);
}

TEST(Canvas, WindowStopsTwoPixelsOutsideTheShape) {
    // The shader here paints everywhere; only the window, the bounds in
    // pixels widened by two pixels, limits what changes.
    Canvas c(40, 1, 4.0f);
    const AntennaBand band{rect(-100, -100, 100, 100), 1000, {-100, -100, 100, 100}, {1, 1, 1}, 1, 4.0f};
    c.paint(2, 0, 3, 0.25f, band);
    EXPECT_EQ(pixel(c, 5, 0)[3], 0.0f);  // floor(2 * 4) - 2 = 6 is the first column
    EXPECT_GT(pixel(c, 6, 0)[3], 0.0f);
    EXPECT_GT(pixel(c, 13, 0)[3], 0.0f);  // ceil(3 * 4) + 2 = 14 is past the last
    EXPECT_EQ(pixel(c, 14, 0)[3], 0.0f);
}

TEST(Canvas, FillThenCutLeavesAnEdgeRing) {
    Canvas c(40, 40, 1.0f);
    const RoundRect s = rect(5.2f, 5.2f, 34.8f, 34.8f, 8);
    c.fill(s, {1, 1, 1});
    c.cut(s);
    for (uint32_t j = 0; j < 40; ++j) {
        for (uint32_t i = 0; i < 40; ++i) {
            const float a = c.coverage(distance(s, i + 0.5f, j + 0.5f));
            // Coverage a paints a, the cut keeps (1 - a) of it.
            EXPECT_FLOAT_EQ(pixel(c, i, j)[3], a * (1 - a)) << i << "," << j;
            if (a == 1.0f) {
                EXPECT_EQ(pixel(c, i, j)[0], 0.0f);
            }
        }
    }
    EXPECT_GT(pixel(c, 5, 20)[3], 0.0f);  // x = 5.5 lies 0.3 inside: a = 0.8
}

TEST(Canvas, BlendLimitsAndSkipsOpacity) {
    float px[4] = {0.2f, 0.2f, 0.2f, 0.5f};
    Canvas::blend(px, {1, 0, 0}, 0.0f);
    Canvas::blend(px, {1, 0, 0}, -1.0f);
    Canvas::blend(px, {1, 0, 0}, std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(px[0], 0.2f);
    EXPECT_EQ(px[3], 0.5f);
    Canvas::blend(px, {1, 0, 0}, 3.0f);  // limited to 1: the colour replaces the pixel
    EXPECT_EQ(px[0], 1.0f);
    EXPECT_EQ(px[1], 0.0f);
    EXPECT_EQ(px[3], 1.0f);
    float half[4] = {0, 0, 0, 0};
    Canvas::blend(half, {1, 0.5f, 0}, 0.5f);  // premultiplied result
    EXPECT_EQ(half[0], 0.5f);
    EXPECT_EQ(half[1], 0.25f);
    EXPECT_EQ(half[3], 0.5f);
}

TEST(Canvas, BytesClampAndRound) {
    // One row of 5 pixels whose channels are set through blending at full opacity.
    Canvas c(5, 1, 1.0f);
    const Color colours[5] = {{0.5f, 1.2f, -0.3f}, {0.998f, 0.0019f, 0.002f}, {1, 1, 1}, {0, 0, 0}, {0.25f, 0.75f, 0.1f}};
    for (int i = 0; i < 5; ++i) c.fill(rect(i + 0.0f, -1, i + 1.0f, 2), colours[i]);
    // Column edges lie between pixel centres, so each pixel is one colour.
    const auto b = c.to_rgba();
    ASSERT_EQ(b.size(), 20u);
    const uint8_t want[20] = {128, 255, 0, 255, 254, 0, 1, 255, 255, 255, 255, 255, 0, 0, 0, 255, 64, 191, 26, 255};
    for (int k = 0; k < 20; ++k) EXPECT_EQ(b[k], want[k]) << k;
}

TEST(Canvas, NoiseIsAHashOfTheCell) {
    EXPECT_EQ(cell_noise(0.2f, 0.9f), -1.0f);  // cell (0, 0) hashes to 0
    EXPECT_EQ(cell_noise(1.5f, 0.2f), 33763.0f / 32767.5f - 1.0f);
    EXPECT_EQ(cell_noise(-2.5f, 7.9f), 60022.0f / 32767.5f - 1.0f);  // floor of a negative
    EXPECT_EQ(cell_noise(1.01f, 0.99f), cell_noise(1.99f, 0.0f));
    for (int i = -50; i < 50; ++i) {
        const float v = cell_noise(i * 3.7f, i * -1.3f);
        EXPECT_GE(v, -1.0f);
        EXPECT_LE(v, 1.0f);
    }
}

TEST(Canvas, ProfilesAndSmoothstep) {
    EXPECT_EQ(phone_profile.at(-1), 0.47f);
    EXPECT_EQ(phone_profile.at(0), 0.47f);
    EXPECT_FLOAT_EQ(phone_profile.at(0.15f), 0.565f);
    EXPECT_EQ(phone_profile.at(0.74f), 1.0f);
    EXPECT_EQ(tablet_profile.at(2), 0.2f);
    // Two knots at one position: no division by zero.
    const Knot step[3] = {{0, 0}, {0.5f, 0}, {0.5f, 1}};
    EXPECT_EQ(profile_at(step, 0.5f), 0.0f);
    EXPECT_EQ(profile_at(step, 0.6f), 1.0f);
    EXPECT_EQ(smoothstep(-1), 0.0f);
    EXPECT_EQ(smoothstep(0.5f), 0.5f);
    EXPECT_EQ(smoothstep(2), 1.0f);
    EXPECT_EQ(smoothstep(std::numeric_limits<float>::quiet_NaN()), 0.0f);
}

TEST(Canvas, BandsGiveTheWholePicture) {
    // The same calls on a whole canvas and on bands of 7 rows give the same floats.
    const uint32_t w = 90, h = 61;
    const float scale = 0.73f;
    auto program = [](Canvas& c) {
        c.fill(rect(5, 5, 110, 80, 30), {0.3f, 0.4f, 0.5f});
        c.paint(0, 0, 60, 60, AntennaBand{rect(5, 5, 110, 80, 30), 9, {0, 20, 60, 40}, {0.9f, 0.2f, 0.1f}, 0.5f,
                                          c.scale()});
        c.shade_solid(rect(20, 20, 100, 60, 12), 4, {0.1f, 0.1f, 0.1f}, [](float x, float, const Edge& e) {
            if (e.d < -4) return Paint{{0.1f, 0.1f, 0.1f}, 1};
            return Paint{{x / 200, 0.2f, 0.3f}, 0.5f - e.d};
        });
        c.cut(rect(30, 30, 90, 50, 6));
    };
    Canvas whole(w, h, scale);
    program(whole);
    Canvas band = Canvas::band(w, h, scale, 7);
    std::vector<uint8_t> pieced(w * h * 4, 7);
    for (uint32_t r = 0; r < h; r += 7) {
        band.move_band(r);
        EXPECT_EQ(band.row_count(), std::min(7u, h - r));
        program(band);
        for (uint32_t j = r; j < r + band.row_count(); ++j)
            for (uint32_t i = 0; i < w; ++i)
                for (int k = 0; k < 4; ++k) ASSERT_EQ(pixel(band, i, j)[k], pixel(whole, i, j)[k]) << i << "," << j;
        band.write_rgba(pieced.data());
    }
    EXPECT_EQ(pieced, whole.to_rgba());
}

TEST(Canvas, DeepInteriorShortcutsMatchThePerPixelRule) {
    // fill and cut jump over a shape's deep inside; the result must be the
    // per-pixel rule everywhere, including shapes with mixed corner radii.
    const RoundRect shapes[] = {rect(3.3f, 2.1f, 77.7f, 51.9f, 14), {{2, 30, 40, 0}, 1, 1, 79, 55}};
    for (const RoundRect& s : shapes) {
        Canvas c(80, 56, 1.0f);
        c.fill(rect(0, 0, 80, 56), {0.5f, 0.5f, 0.5f});
        c.fill(s, {0.9f, 0.1f, 0.3f});
        for (uint32_t j = 0; j < 56; ++j) {
            for (uint32_t i = 0; i < 80; ++i) {
                float want[4] = {0.5f, 0.5f, 0.5f, 1};
                Canvas::blend(want, {0.9f, 0.1f, 0.3f}, c.coverage(distance(s, i + 0.5f, j + 0.5f)));
                for (int k = 0; k < 4; ++k) ASSERT_EQ(pixel(c, i, j)[k], want[k]) << i << "," << j;
            }
        }
    }
}

}  // namespace canvas_test
