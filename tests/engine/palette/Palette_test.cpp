#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/palette/Palette.h"

namespace palette_test {

using namespace engine::palette;

namespace {

struct Px {
    uint8_t r, g, b, a = 255;
};

std::vector<uint8_t> picture(std::initializer_list<std::pair<Px, int>> parts) {
    std::vector<uint8_t> out;
    for (const auto& [px, n] : parts) {
        for (int i = 0; i < n; ++i) out.insert(out.end(), {px.r, px.g, px.b, px.a});
    }
    return out;
}

float lightness(const Colour& c) {
    return (std::max({c.r, c.g, c.b}) + std::min({c.r, c.g, c.b})) / 2.0f;
}

const Gradient kFixed{{0.36f, 0.42f, 0.98f}, {0.09f, 0.07f, 0.25f}};

}  // namespace

TEST(Palette, FixedPairWhenNothingColouredStandsOut) {
    const std::vector<std::vector<uint8_t>> cases = {
        {},
        picture({{{255, 0, 0, 0}, 100}, {{0, 255, 0, 128}, 100}}),                  // transparent
        picture({{{128, 128, 128}, 50}, {{20, 20, 20}, 50}, {{240, 240, 240}, 50}}),  // grey
        picture({{{128, 128, 128}, 995}, {{255, 0, 0}, 5}}),                          // 0.5 % red
        picture({{{255, 240, 245}, 500}, {{10, 0, 5}, 500}}),                         // near white, near black
        picture({{{200, 190, 185}, 1000}}),                                           // too pale (S < 0.18)
    };
    for (std::size_t i = 0; i < cases.size(); ++i) EXPECT_EQ(auto_gradient(cases[i]), kFixed) << i;
}

TEST(Palette, PureRed) {
    const Gradient g = auto_gradient(picture({{{255, 0, 0}, 64}}));
    EXPECT_NEAR(g.light.r, 0.943f, 1e-6);
    EXPECT_NEAR(g.light.g, 0.297f, 1e-6);
    EXPECT_NEAR(g.light.b, 0.297f, 1e-6);
    EXPECT_NEAR(g.dark.r, 0.2824f, 1e-6);
    EXPECT_NEAR(g.dark.g, 0.0376f + 0.2448f * 0.24f, 1e-6);
    EXPECT_NEAR(g.dark.b, 0.0376f, 1e-6);
}

TEST(Palette, LightnessIsFixedWhateverThePicture) {
    const std::vector<Px> colours = {{30, 200, 90}, {20, 40, 120}, {250, 180, 20}, {120, 30, 160}, {40, 160, 230}};
    for (const Px& c : colours) {
        const Gradient g = auto_gradient(picture({{c, 40}, {{128, 128, 128}, 40}}));
        EXPECT_NE(g, kFixed);
        EXPECT_NEAR(lightness(g.light), 0.62f, 1e-6);
        EXPECT_NEAR(lightness(g.dark), 0.16f, 1e-6);
    }
}

TEST(Palette, SaturatedBeatsDullOfEqualArea) {
    // A saturated blue and a dull orange, equal areas: the blue's hue wins.
    const Gradient g = auto_gradient(picture({{{200, 150, 110}, 300}, {{20, 60, 230}, 300}}));
    EXPECT_GT(g.light.b, g.light.r);
    EXPECT_GT(g.light.b, g.light.g);
}

TEST(Palette, Clusters) {
    EXPECT_TRUE(clusters({}, 6).empty());
    // Trailing bytes and pixels at alpha 128 or below are not samples.
    std::vector<uint8_t> bytes = picture({{{255, 0, 0}, 3}, {{0, 0, 255}, 1}, {{0, 255, 0, 128}, 5}});
    bytes.insert(bytes.end(), {9, 9});
    const std::vector<Cluster> few = clusters(bytes, 6);
    ASSERT_EQ(few.size(), 4u);  // limited by the number of samples
    EXPECT_EQ(few[0].colour, (Colour{1, 0, 0}));
    EXPECT_FLOAT_EQ(few[0].weight, 0.75f);
    EXPECT_FLOAT_EQ(few[1].weight, 0.25f);
    EXPECT_EQ(few[2].weight, 0.0f);  // duplicate centres get no samples

    // Two groups of near colours meet at their means.
    const std::vector<Cluster> two =
        clusters(picture({{{250, 0, 0}, 10}, {{240, 10, 0}, 10}, {{0, 0, 250}, 30}, {{0, 20, 230}, 10}}), 2);
    ASSERT_EQ(two.size(), 2u);
    EXPECT_FLOAT_EQ(two[0].weight, 0.6666667f);
    EXPECT_NEAR(two[0].colour.b, (250.0f * 30 + 230.0f * 10) / 40 / 255, 1e-6);
    EXPECT_NEAR(two[1].colour.r, 245.0f / 255, 1e-6);
    EXPECT_NEAR(two[1].colour.g, 5.0f / 255, 1e-6);
}

}  // namespace palette_test
