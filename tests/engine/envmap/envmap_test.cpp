#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "engine/envmap/EnvMap.h"

namespace envmap_test {

using namespace engine::envmap;

namespace {

Level filled(uint32_t w, uint32_t h, auto&& colour) {
    Level l;
    l.width = w;
    l.height = h;
    for (uint32_t y = 0; y < h; ++y) {
        for (uint32_t x = 0; x < w; ++x) l.pixels.push_back(colour(x, y));
    }
    return l;
}

float half_value(uint16_t h) {
    const int e = (h >> 10) & 0x1F;
    const float m = static_cast<float>(h & 0x3FF);
    const float v = e == 0 ? std::ldexp(m, -24) : std::ldexp(1.0f + m / 1024.0f, e - 15);
    return (h & 0x8000) ? -v : v;
}

}  // namespace

TEST(HalfBits, PacksByTruncationWithTheEnginesLimits) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        float v;
        uint16_t bits;
    };
    const Case cases[] = {
        {1.0f, 0x3C00},           {-1.0f, 0xBC00},         {0.5f, 0x3800},     {6.0f, 0x4600},
        {0.1f, 0x2E66},           {-0.3f, 0xB4CC},
        // Truncated, where rounding to nearest would give 0x3C02 and 0x6802.
        {1.00146484375f, 0x3C01}, {2051.0f, 0x6801},
        // Magnitudes clamp to 65000 (NaN and infinity too); the sign survives.
        {65000.0f, 0x7BEF},       {65504.0f, 0x7BEF},      {100000.0f, 0x7BEF}, {inf, 0x7BEF},
        {-inf, 0xFBEF},           {nan, 0x7BEF},
        // Below 0.000061 only the sign is kept; at it the re-bias runs as for any value.
        {0.00005f, 0x0000},       {-0.00005f, 0x8000},     {0.0f, 0x0000},     {-0.0f, 0x8000},
        {0.000061f, 0x03FE},      {6.103515625e-05f, 0x0400},
    };
    for (const Case& c : cases) EXPECT_EQ(half_bits(c.v), c.bits) << c.v;
}

TEST(LevelSample, PolesSeamAndSinglePixel) {
    // Row 0 holds 1..4, row 1 holds 10..40.
    const Level l = filled(4, 2, [](uint32_t x, uint32_t y) {
        const float v = static_cast<float>(x + 1) * (y == 0 ? 1.0f : 10.0f);
        return Color{v, v, v};
    });
    // Straight up and down read the top or bottom row only (middle columns 1 and 2).
    EXPECT_FLOAT_EQ(l.sample(0, 1, 0)[0], 2.5f);
    EXPECT_FLOAT_EQ(l.sample(0, -1, 0)[0], 25.0f);
    // Out-of-range y is clamped, not NaN.
    EXPECT_FLOAT_EQ(l.sample(0, 1.5f, 0)[0], 2.5f);
    // At the seam (-z), the last and first columns blend, from either side.
    const float up = std::sqrt(0.5f);
    EXPECT_FLOAT_EQ(l.sample(0, up, -up)[1], l.sample(-0.0f, up, -up)[1]);
    const Color seam = l.sample(0.0f, 0.0f, -1.0f);
    EXPECT_FLOAT_EQ(seam[0], 0.5f * (0.5f * (4 + 1)) + 0.5f * (0.5f * (40 + 10)));
    // A 1 x 1 level is its texel in every direction.
    const Level one = filled(1, 1, [](uint32_t, uint32_t) { return Color{0.25f, 0.5f, 2.0f}; });
    for (const auto& d : {std::array<float, 3>{0, 1, 0}, {0, -1, 0}, {1, 0, 0}, {0, 0, -1}, {0.6f, 0.0f, 0.8f}}) {
        EXPECT_EQ(one.sample(d[0], d[1], d[2]), (Color{0.25f, 0.5f, 2.0f}));
    }
}

TEST(LevelSample, MiddleColumnLooksAlongPlusZ) {
    // Only column 4 of 8 (u = 0.5 .. 0.625) is lit; its centre is at u = 0.5625.
    const Level l = filled(8, 4, [](uint32_t x, uint32_t) {
        return x == 4 ? Color{1, 1, 1} : Color{0, 0, 0};
    });
    const float phi = (0.5625f - 0.5f) * 6.2831855f;
    EXPECT_NEAR(l.sample(std::sin(phi), 0, std::cos(phi))[0], 1.0f, 1e-5f);
    EXPECT_EQ(l.sample(0, 0, -1)[0], 0.0f);
    EXPECT_EQ(l.sample(-1, 0, 0)[0], 0.0f);
}

TEST(EnvMapBuild, UniformPictureGivesUniformLevels) {
    // 0.3 sits well inside a half-float step, so the float sums cannot tip a texel.
    const EnvMap map = from_level(filled(3, 5, [](uint32_t, uint32_t) { return Color{0.3f, 0.3f, 0.3f}; }));
    for (int i = 0; i < kLevelCount; ++i) {
        const auto& lv = map.levels[i];
        ASSERT_EQ(lv.size(), size_t(EnvMap::level_width(i)) * EnvMap::level_height(i) * 4) << i;
        for (size_t k = 0; k < lv.size(); k += 4) {
            ASSERT_EQ(lv[k], 0x34CC) << "level " << i << " texel " << k / 4;
            ASSERT_EQ(lv[k + 1], 0x34CC);
            ASSERT_EQ(lv[k + 2], 0x34CC);
            ASSERT_EQ(lv[k + 3], 0x3C00);
        }
    }
}

TEST(EnvMapBuild, BlurFollowsLatitudeAndWidens) {
    // Light only above the horizon: every blurred level must be the same in
    // every column of a row, and the horizon must widen level by level.
    Level src = filled(kBaseWidth, kBaseHeight, [](uint32_t, uint32_t y) {
        return y < kBaseHeight / 2 ? Color{1, 1, 1} : Color{0, 0, 0};
    });
    for (int i = 1; i <= 3; ++i) {
        Level next = blur_level(src, i);
        ASSERT_EQ(next.width, kBaseWidth >> i);
        ASSERT_EQ(next.height, kBaseHeight >> i);
        for (uint32_t y = 0; y < next.height; ++y) {
            const float first = next.pixels[size_t(y) * next.width][0];
            for (uint32_t x = 1; x < next.width; ++x) {
                ASSERT_NEAR(next.pixels[size_t(y) * next.width + x][0], first, 2e-5f) << "level " << i << " row " << y;
            }
        }
        // Straight up stays lit, straight down dark; the row just above the horizon is dimmed.
        EXPECT_NEAR(next.pixels[0][0], 1.0f, 1e-5f);
        EXPECT_NEAR(next.pixels.back()[0], 0.0f, 1e-5f);
        const float above = next.pixels[size_t(next.height / 2 - 1) * next.width][0];
        EXPECT_LT(above, 1.0f);
        EXPECT_GT(above, 0.5f);
        src = std::move(next);
    }
}

TEST(FromSrgb8, RefusesShortOrEmptyPictures) {
    const std::vector<uint8_t> px(2 * 2 * 4, 255);
    const std::string text = "the picture's size doesn't match its pixels";
    for (auto [w, h, n] : {std::tuple{0u, 2u, 16u}, {2u, 0u, 16u}, {2u, 2u, 15u}, {0xFFFFFFFFu, 0xFFFFFFFFu, 16u}}) {
        auto r = srgb8_level(w, h, std::span(px).first(n));
        ASSERT_FALSE(r.ok());
        EXPECT_EQ(r.error(), text);
        auto m = from_srgb8(w, h, std::span(px).first(n));
        ASSERT_FALSE(m.ok());
        EXPECT_EQ(m.error(), text);
    }
}

TEST(FromSrgb8, DecodesSrgbBoostsHighlightsAndIgnoresSurplus) {
    std::vector<uint8_t> px = {255, 255, 255, 0, 0, 0, 0, 255, 10, 128, 188, 7};
    auto r = srgb8_level(3, 1, px);
    ASSERT_TRUE(r.ok());
    EXPECT_FLOAT_EQ(r->pixels[0][0], 6.0f);  // white: 1 + 5 * 1^4
    EXPECT_EQ(r->pixels[1], (Color{0, 0, 0}));
    // 10/255 is on the linear segment; 128 and 188 on the power curve.
    const float r10 = 10.0f / 255.0f / 12.92f;
    const float g128 = std::pow((128.0f / 255.0f + 0.055f) / 1.055f, 2.4f);
    const float b188 = std::pow((188.0f / 255.0f + 0.055f) / 1.055f, 2.4f);
    const float l = 0.2126f * r10 + 0.7152f * g128 + 0.0722f * b188;
    const float boost = 1.0f + 5.0f * (l * l * l * l);
    EXPECT_FLOAT_EQ(r->pixels[2][0], r10 * boost);
    EXPECT_FLOAT_EQ(r->pixels[2][1], g128 * boost);
    EXPECT_FLOAT_EQ(r->pixels[2][2], b188 * boost);
    // Extra bytes past width x height x 4 are ignored.
    px.insert(px.end(), {1, 2, 3, 4, 5});
    auto more = srgb8_level(3, 1, px);
    ASSERT_TRUE(more.ok());
    EXPECT_EQ(*more, *r);
}

TEST(FromSrgb8, UniformPictureWithSurplusBytesGivesItsColourEverywhere) {
    // Mid grey (sRGB 188 = linear ~0.5) with bright surplus bytes that must not be read.
    std::vector<uint8_t> px;
    for (int i = 0; i < 4 * 2; ++i) px.insert(px.end(), {188, 188, 188, 255});
    px.insert(px.end(), 9, 255);
    auto map = from_srgb8(4, 2, px);
    ASSERT_TRUE(map.ok());
    const float lin = std::pow((188.0f / 255.0f + 0.055f) / 1.055f, 2.4f);
    const float want = lin * (1.0f + 5.0f * (lin * lin * lin * lin));
    for (int i = 0; i < kLevelCount; ++i) {
        for (size_t k = 0; k < map->levels[i].size(); k += 4) {
            ASSERT_NEAR(half_value(map->levels[i][k]), want, want * 1e-3f) << "level " << i;
        }
    }
}

}  // namespace envmap_test
