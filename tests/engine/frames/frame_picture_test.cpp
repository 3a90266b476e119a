#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <map>
#include <optional>

#include "engine/frames/Canvas.h"
#include "engine/frames/FramePicture.h"

namespace frame_picture_test {

using namespace engine::frames;

namespace {

struct Box {
    float x0, y0, x1, y1;  // design units
};

struct ModelCase {
    FrameModel model;
    // A point of the black bezel or of a fixed-colour line beside the screen
    // (the Apple Watch has none: its whole case ring is shaded with the finish).
    std::optional<std::array<float, 2>> bezel;
    // What is painted over the screen area after the hole is cut: camera
    // island, ring or hole with its lens, or the laptop's notch.
    std::optional<Box> camera;
    // Corner radii of the screen where they are not all the layout's corner.
    std::optional<std::array<float, 4>> screen_radii = std::nullopt;
};

void PrintTo(const ModelCase& c, std::ostream* os) { *os << model_info(c.model).id; }

const ModelCase cases[] = {
    {0, {{66, 1380}}, Box{534, 111, 816, 221}},
    {1, {{66, 1503}}, Box{591, 111, 873, 221}},
    {2, {{66, 1512}}, std::nullopt},
    {3, {{90, 1081}}, Box{1342, 132, 1430, 220}, {{24, 108, 108, 24}}},
    {4, {{70, 1498}}, Box{677, 127, 763, 214}},
    {5, {{69, 1565}}, Box{708, 125, 794, 210}},
    {6, {{63, 1623}}, Box{761, 102, 825, 166}},
    {7, {{86, 1316}}, std::nullopt},
    {8, {{86, 1482}}, std::nullopt},
    {9, {{398, 1060}}, Box{1746, 48, 2114, 141}},
    {10, {{137, 1410}}, std::nullopt},
    {11, {{137, 1580}}, std::nullopt},
    {12, {{131, 1574}}, std::nullopt},
    {13, std::nullopt, std::nullopt},
    {14, {{89, 470}}, std::nullopt},
};

// Each picture is drawn once per test process.
const FramePicture& picture(FrameModel model, size_t color, bool landscape = false) {
    static std::map<std::tuple<FrameModel, size_t, bool>, FramePicture> drawn;
    auto [it, fresh] = drawn.try_emplace({model, color, landscape});
    if (fresh) it->second = draw(model, model_info(model).colors[color], landscape);
    return it->second;
}

const uint8_t* px(const FramePicture& p, uint32_t i, uint32_t j) {
    return p.rgba.data() + (static_cast<size_t>(j) * p.width + i) * 4;
}

// The pixel under a design-unit point of a portrait picture.
const uint8_t* at(const FramePicture& p, FrameModel model, float x, float y) {
    const float k = layout_scale(model);
    return px(p, static_cast<uint32_t>(x * k), static_cast<uint32_t>(y * k));
}

bool same_pixel(const uint8_t* a, const uint8_t* b) { return std::equal(a, a + 4, b); }
bool clear(const uint8_t* p) { return p[0] == 0 && p[1] == 0 && p[2] == 0 && p[3] == 0; }

class FramePictureTest : public testing::TestWithParam<ModelCase> {};

}  // namespace

TEST_P(FramePictureTest, EveryColourHasTheLayoutsSizeAndHole) {
    const FrameModel m = GetParam().model;
    const FrameLayout l = layout(m, false);
    for (size_t c = 0; c < model_info(m).colors.size(); ++c) {
        SCOPED_TRACE(model_info(m).colors[c]);
        const FramePicture& p = picture(m, c);
        EXPECT_EQ(p.width, l.width);
        EXPECT_EQ(p.height, l.height);
        EXPECT_EQ(p.hole, l.screen);  // bit for bit
        EXPECT_EQ(p.corner, l.corner);
        ASSERT_EQ(p.rgba.size(), size_t{l.width} * l.height * 4);
        // The picture's corners lie outside every device.
        EXPECT_TRUE(clear(px(p, 0, 0)));
        EXPECT_TRUE(clear(px(p, p.width - 1, 0)));
        EXPECT_TRUE(clear(px(p, 0, p.height - 1)));
        EXPECT_TRUE(clear(px(p, p.width - 1, p.height - 1)));
        // The device itself is opaque just outside its screen.
        if (const auto& b = GetParam().bezel) {
            EXPECT_EQ(at(p, m, (*b)[0], (*b)[1])[3], 255);
        }
    }
}

TEST_P(FramePictureTest, ScreenHoleIsTransparent) {
    // Every pixel more than two pixels inside the hole is (0, 0, 0, 0), except
    // under what is painted over the screen afterwards.
    const ModelCase& mc = GetParam();
    const FramePicture& p = picture(mc.model, 0);
    const float k = layout_scale(mc.model);
    RoundRect hole = rect(p.hole[0], p.hole[1], p.hole[0] + p.hole[2], p.hole[1] + p.hole[3], p.corner);
    if (mc.screen_radii)
        for (int c = 0; c < 4; ++c) hole.radii[c] = (*mc.screen_radii)[c] * k;
    int64_t checked = 0, opaque = 0;
    for (uint32_t j = static_cast<uint32_t>(p.hole[1]); j < p.hole[1] + p.hole[3]; ++j) {
        for (uint32_t i = static_cast<uint32_t>(p.hole[0]); i < p.hole[0] + p.hole[2]; ++i) {
            const float x = i + 0.5f, y = j + 0.5f;
            if (distance(hole, x, y) > -2) continue;
            if (mc.camera && x > mc.camera->x0 * k - 3 && x < mc.camera->x1 * k + 3 && y > mc.camera->y0 * k - 3 &&
                y < mc.camera->y1 * k + 3)
                continue;
            ++checked;
            if (!clear(px(p, i, j))) ++opaque;
        }
    }
    EXPECT_GT(static_cast<float>(checked), p.hole[2] * p.hole[3] * 0.8f);
    EXPECT_EQ(opaque, 0);
    // The middle of the screen is clear in every case.
    EXPECT_TRUE(clear(px(p, static_cast<uint32_t>(p.hole[0] + p.hole[2] / 2),
                         static_cast<uint32_t>(p.hole[1] + p.hole[3] / 2))));
}

TEST_P(FramePictureTest, ColoursDifferOnlyInColour) {
    // The geometry is the same in every colour: the alpha of every pixel is
    // the same; the black body, fixed-colour lines and cameras are the same too.
    const ModelCase& mc = GetParam();
    const auto colors = model_info(mc.model).colors;
    const FramePicture& first = picture(mc.model, 0);
    const float k = layout_scale(mc.model);
    for (size_t c = 1; c < colors.size(); ++c) {
        SCOPED_TRACE(colors[c]);
        const FramePicture& other = picture(mc.model, c);
        ASSERT_EQ(other.rgba.size(), first.rgba.size());
        size_t alpha_diffs = 0;
        for (size_t b = 3; b < first.rgba.size(); b += 4) alpha_diffs += first.rgba[b] != other.rgba[b];
        EXPECT_EQ(alpha_diffs, 0u);
        EXPECT_NE(other.rgba, first.rgba);
        if (mc.bezel) {
            const auto [x, y] = *mc.bezel;
            EXPECT_TRUE(same_pixel(at(first, mc.model, x, y), at(other, mc.model, x, y)));
        }
        if (mc.camera) {
            size_t diffs = 0;
            for (auto j = static_cast<uint32_t>(mc.camera->y0 * k); j < mc.camera->y1 * k; ++j)
                for (auto i = static_cast<uint32_t>(mc.camera->x0 * k); i < mc.camera->x1 * k; ++i)
                    diffs += !same_pixel(px(first, i, j), px(other, i, j));
            EXPECT_EQ(diffs, 0u);
        }
    }
}

TEST_P(FramePictureTest, LandscapeIsThePortraitTurned) {
    const FrameModel m = GetParam().model;
    const FramePicture& portrait = picture(m, 0);
    const FramePicture& land = picture(m, 0, true);
    const FrameLayout l = layout(m, true);
    EXPECT_EQ(land.width, l.width);
    EXPECT_EQ(land.height, l.height);
    EXPECT_EQ(land.hole, l.screen);
    EXPECT_EQ(land.corner, l.corner);
    if (!model_turns(m)) {
        EXPECT_EQ(land.rgba, portrait.rgba);  // the flag is ignored
        return;
    }
    ASSERT_EQ(land.width, portrait.height);
    ASSERT_EQ(land.height, portrait.width);
    const uint32_t w = portrait.width;
    size_t wrong = 0;
    for (uint32_t y = 0; y < portrait.height; ++y)
        for (uint32_t x = 0; x < w; ++x) wrong += !same_pixel(px(portrait, x, y), px(land, y, w - 1 - x));
    EXPECT_EQ(wrong, 0u);
}

TEST_P(FramePictureTest, SameIdSameBytes) {
    const FrameModel m = GetParam().model;
    const auto colors = model_info(m).colors;
    const std::string_view last = colors.back();
    EXPECT_EQ(draw(m, last, false).rgba, picture(m, colors.size() - 1).rgba);
}

INSTANTIATE_TEST_SUITE_P(Models, FramePictureTest, testing::ValuesIn(cases),
                         [](const testing::TestParamInfo<ModelCase>& info) {
                             std::string name(model_info(info.param.model).id);
                             for (char& ch : name)
                                 if (ch == '-') ch = '_';
                             return name;
                         });

TEST(FramePicture, UnknownColourDrawsTheFirstColour) {
    const auto& silver = picture(0, 0).rgba;
    for (const char* name : {"silver", "", "Nope", "Silver "}) EXPECT_EQ(draw(0, name, false).rgba, silver) << name;
    EXPECT_EQ(color_index(0, "Glacier"), 5u);
    EXPECT_EQ(color_index(0, "glacier"), 0u);
}

TEST(FramePicture, LaptopFeetAreMirrorImages) {
    // Below the base (y > 2301 design units) only the two feet are drawn.
    const FramePicture& p = picture(9, 0);
    const float k = layout_scale(9);
    size_t painted = 0;
    for (auto j = static_cast<uint32_t>(std::ceil(2301 * k)); j < p.height; ++j) {
        for (uint32_t i = 0; i < p.width; ++i) {
            const uint8_t* a = px(p, i, j);
            const uint8_t* b = px(p, p.width - 1 - i, j);
            for (int c = 0; c < 4; ++c) ASSERT_LE(std::abs(a[c] - b[c]), 1) << i << "," << j;
            painted += a[3] > 0;
        }
    }
    EXPECT_GT(painted, 100u);
}

TEST(FramePicture, DesktopFootPadsTakeTheSecondColour) {
    // Second colour times 0.55 (Silver, then Blue).
    const Color second[2] = {{0.83f, 0.83f, 0.84f}, {0.72f, 0.77f, 0.875f}};
    for (size_t c = 0; c < 2; ++c) {
        const uint8_t* pad = at(picture(10, c), 10, 2380 - 470, 4004.5f);
        const float want[3] = {second[c].r * 0.55f, second[c].g * 0.55f, second[c].b * 0.55f};
        for (int ch = 0; ch < 3; ++ch) EXPECT_EQ(pad[ch], static_cast<uint8_t>(want[ch] * 255.0f + 0.5f)) << c;
        EXPECT_EQ(pad[3], 255);
    }
}

}  // namespace frame_picture_test
