// The rules of the scene set-up that need no GPU: the desk stage's
// arrangement, which look changes touch the device's geometry, a model's
// crop, a device picture's mip chain and outline texels, and where overlays
// stand at a frame.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/extra/ExtraFit.h"
#include "engine/render/EngineSetup.h"

namespace setup_test {

using namespace engine;

namespace {

SceneStore stage_scene(Stage stage, DeviceSize size = DeviceSize::pro, float aspect = 0.46f) {
    SceneStore s;
    s.style.stage = stage;
    s.style.device_size = size;
    s.screen_aspect = aspect;
    s.refresh_dims();
    return s;
}

StageCompanion phone_companion() {
    StageCompanion c;
    c.dims = style_dims(Style{}, 0.46f);
    c.screen_aspect = 0.46f;
    c.pos_x = 0.5f;
    c.pos_y = 0.1f;
    c.pos_z = -0.25f;
    c.scale = 5;
    c.yaw_deg = 12.34f;
    return c;
}

}  // namespace

TEST(StageKey, MatAndSupportFollowTheStageAndTheDevice) {
    struct Case {
        Stage stage;
        DeviceSize size;
        float aspect;
        bool mat;
        uint8_t support;
    };
    const Case cases[] = {
        {Stage::none, DeviceSize::pro, 0.46f, false, 0},
        {Stage::walnut, DeviceSize::pro, 0.46f, true, 4},
        {Stage::obsidian, DeviceSize::pro, 0.46f, true, 4},
        {Stage::midnight, DeviceSize::pro, 0.46f, true, 4},
        {Stage::concrete, DeviceSize::pro, 0.46f, false, 4},
        {Stage::oak, DeviceSize::pro, 1.6f, false, 0},        // a landscape screen lies down
        {Stage::loft, DeviceSize::monitor, 1.78f, false, 1},
        {Stage::loft, DeviceSize::monitorXdr, 1.78f, false, 2},
        {Stage::loft, DeviceSize::laptop, 1.6f, false, 3},
        {Stage::loft, DeviceSize::watch, 0.8f, false, 0},
        {Stage::loft, DeviceSize::duo, 0.9f, false, 0},
    };
    for (const Case& c : cases) {
        const StageKey key = stage_key(stage_scene(c.stage, c.size, c.aspect), {});
        EXPECT_EQ(key.mat, c.mat) << int(c.stage) << " " << int(c.size);
        EXPECT_EQ(key.support, c.support) << int(c.stage) << " " << int(c.size);
        EXPECT_EQ(key.props, 15u);
        EXPECT_EQ(key.companion, stage::StageStand{});
    }
}

TEST(StageKey, NoSupportWithoutPropsOnItsSideOrAsAScreen) {
    SceneStore s = stage_scene(Stage::oak);
    s.style.stage_props = false;
    EXPECT_EQ(stage_key(s, {}).support, 0);
    s = stage_scene(Stage::oak);
    s.style.device_roll_deg = 91;
    EXPECT_EQ(stage_key(s, {}).support, 0);
    s.style.device_roll_deg = 180;
    EXPECT_EQ(stage_key(s, {}).support, 4);
    s = stage_scene(Stage::oak);
    s.style.screen_only = true;
    s.refresh_dims();
    EXPECT_EQ(stage_key(s, {}).support, 0);
}

TEST(StageKey, PlacementEntersInThousandths) {
    SceneStore s = stage_scene(Stage::none);
    const float h2 = 2 * s.dims.half_h;
    s.placement.pos_x = 0.5f;
    EXPECT_EQ(stage_key(s, {}).x_offset, static_cast<int32_t>(std::lround(0.5f * h2 * 1000)));
    SceneStore nudged = s;
    nudged.placement.pos_x = 0.5f + 0.0001f / h2;  // a tenth of a thousandth further: the same key
    EXPECT_EQ(stage_key(nudged, {}), stage_key(s, {}));
    nudged.placement.pos_x = 0.5f + 0.002f / h2;
    EXPECT_NE(stage_key(nudged, {}), stage_key(s, {}));
}

TEST(StageKey, CompanionIsTheFirstPortraitPhoneWithoutFaceCam) {
    SceneStore s = stage_scene(Stage::walnut);
    const float h2 = 2 * s.dims.half_h;
    StageCompanion face = phone_companion();
    face.face_cam = true;
    StageCompanion landscape = phone_companion();
    landscape.screen_aspect = 1.6f;
    StageCompanion tablet_flat = phone_companion();
    tablet_flat.dims.flat = true;
    const StageCompanion phone = phone_companion();
    const std::vector<StageCompanion> extras{face, landscape, tablet_flat, phone};

    const StageKey key = stage_key(s, extras);
    const float floor = s.dims.centre_y - (0.282f + s.dims.half_h);  // the phone stands on its support
    const stage::StageStand expected{1,
                                     static_cast<int32_t>(std::lround(h2 * 0.5f * 1000)),
                                     static_cast<int32_t>(std::lround(h2 * -0.25f * 1000)),
                                     static_cast<int32_t>(std::lround(std::fmax(-h2 * 0.1f - floor, 0.35f) * 1000)),
                                     123,
                                     1400};
    EXPECT_EQ(key.companion, expected);

    for (auto change : {+[](SceneStore& x) { x.background = BackgroundMode::transparent; },
                        +[](SceneStore& x) { x.style.stage_props = false; },
                        +[](SceneStore& x) { x.style.stage_prop_mask = 14; },
                        +[](SceneStore& x) { x.style.stage = Stage::none; }}) {
        SceneStore t = s;
        change(t);
        EXPECT_EQ(stage_key(t, extras).companion, stage::StageStand{});
    }
}

TEST(SameGeometry, OnlyShapeFieldsCount) {
    const Style base;
    auto changed = [&](auto edit) {
        Style s = base;
        edit(s);
        return !same_geometry(base, s);
    };
    EXPECT_FALSE(changed([](Style& s) { s.duo_fold_deg += 0.0005f; }));
    EXPECT_TRUE(changed([](Style& s) { s.duo_fold_deg -= 0.002f; }));
    Style round = base, rounder = base;
    round.corner_radius = 1;
    rounder.corner_radius = 3;  // the body builder takes the corner within 0..1
    EXPECT_TRUE(same_geometry(round, rounder));
    EXPECT_TRUE(changed([](Style& s) { s.corner_radius = 0.2f; }));
    EXPECT_TRUE(changed([](Style& s) { s.device_color = DeviceColor::black; }));
    EXPECT_TRUE(changed([](Style& s) { s.island_y = 0.1f; }));
    EXPECT_TRUE(changed([](Style& s) { s.screen_only = true; }));
    EXPECT_TRUE(changed([](Style& s) { s.foldcast = duo::Foldcast::tent; }));
    EXPECT_FALSE(changed([](Style& s) { s.studio = Studio::ring; }));
    EXPECT_FALSE(changed([](Style& s) { s.reflection = 0.5f; }));
    EXPECT_FALSE(changed([](Style& s) { s.clay_color = {1, 0, 0}; }));
    Style nan = base;
    nan.screen_corner = std::numeric_limits<float>::quiet_NaN();
    EXPECT_TRUE(same_geometry(nan, nan));
}

TEST(CropForModel, KeepsTheMiddleOfTheLongerSide) {
    const ScreenCrop whole{0, 0, 1, 1};
    const ScreenCrop wide = extra::fit_crop(whole, 0.8f, 0.4f);
    EXPECT_FLOAT_EQ(wide.x, 0.25f);
    EXPECT_FLOAT_EQ(wide.w, 0.5f);
    EXPECT_FLOAT_EQ(wide.h, 1.0f);
    const ScreenCrop tall = extra::fit_crop({0.1f, 0.2f, 0.5f, 0.6f}, 0.4f, 0.8f);
    EXPECT_FLOAT_EQ(tall.y, 0.2f + 0.6f * 0.25f);
    EXPECT_FLOAT_EQ(tall.h, 0.3f);
    EXPECT_FLOAT_EQ(tall.x, 0.1f);
}

TEST(PictureMips, HalveDownToOnePixelRoundingEachBlock) {
    PictureLevel base{5, 3, std::vector<uint8_t>(5 * 3 * 4)};
    for (size_t i = 0; i < base.rgba.size(); ++i) base.rgba[i] = static_cast<uint8_t>(i * 7);
    const auto levels = picture_mips(base);
    ASSERT_EQ(levels.size(), 3u);
    EXPECT_EQ(levels[1].width, 2u);
    EXPECT_EQ(levels[1].height, 1u);
    EXPECT_EQ(levels[2].width, 1u);
    EXPECT_EQ(levels[2].height, 1u);
    auto px = [&](uint32_t x, uint32_t y, int c) { return base.rgba[(y * 5 + x) * 4 + c]; };
    for (int c = 0; c < 4; ++c) {
        const int one = (px(2, 0, c) + px(3, 0, c) + px(2, 1, c) + px(3, 1, c) + 2) / 4;
        EXPECT_EQ(levels[1].rgba[4 + c], one);
        const int a = levels[1].rgba[c], b = levels[1].rgba[4 + c];
        // The 2 x 1 level has no second row: the first is taken again.
        EXPECT_EQ(levels[2].rgba[c], (a + b + a + b + 2) / 4);
    }
}

TEST(OutlineHalf, HoldsLimitsAndCutsTheMantissa) {
    EXPECT_EQ(outline_half(65000), 0x7BEF);
    EXPECT_EQ(outline_half(70000), 0x7BEF);
    EXPECT_EQ(outline_half(-70000), 0xFBEF);
    EXPECT_EQ(outline_half(std::numeric_limits<float>::quiet_NaN()), 0x7BEF);
    EXPECT_EQ(outline_half(1), 0x3C00);
    EXPECT_EQ(outline_half(-2), 0xC000);
    EXPECT_EQ(outline_half(1 + 1.9f / 1024), 0x3C01);  // cut, not rounded up
    EXPECT_EQ(outline_half(0.00005f), 0x0000);
    EXPECT_EQ(outline_half(-0.00005f), 0x8000);
    EXPECT_EQ(outline_half(0.00006102f), 0x03FF);  // just under the smallest normal half
}

TEST(FitOutline, SamplesEveryKthCellWhenTooLarge) {
    model::Outline o{{}, {-1, -2, 1, 2}, 10, 4};
    for (int i = 0; i < 40; ++i) o.values.push_back(static_cast<float>(i));
    EXPECT_EQ(fit_outline(o, 10), o);
    const model::Outline small = fit_outline(o, 4);
    EXPECT_EQ(small.width, 4u);
    EXPECT_EQ(small.height, 2u);
    EXPECT_EQ(small.rect, o.rect);
    EXPECT_EQ(small.values, (std::vector<float>{0, 3, 6, 9, 30, 33, 36, 39}));
}

namespace {

GpuOverlay layer(float x, float y, double start = 1, double end = 3) {
    overlay::OverlayLayer l;
    l.width = 200;
    l.height = 100;
    l.x = x;
    l.y = y;
    l.size = 0.2f;
    l.start = start;
    l.end = end;
    return GpuOverlay{l, 200, 100, {}};
}

}  // namespace

TEST(OverlayEntries, ShownFromStartUntilEnd) {
    const std::vector<GpuOverlay> layers{layer(0.3f, 0.4f)};
    EXPECT_FALSE(overlay_entries(layers, {.t = 0.99, .aspect = 2})[0]);
    const auto at_start = overlay_entries(layers, {.t = 1.0, .aspect = 2})[0];
    ASSERT_TRUE(at_start);
    EXPECT_FLOAT_EQ(at_start->x, 0.3f);
    EXPECT_FLOAT_EQ(at_start->y, 0.4f);
    EXPECT_FLOAT_EQ(at_start->half_w, 2.0f * 0.2f * 0.5f / 2.0f);
    EXPECT_FLOAT_EQ(at_start->half_h, 0.1f);
    EXPECT_FALSE(overlay_entries(layers, {.t = 3.0, .aspect = 2})[0]);
}

TEST(OverlayEntries, KeepInFrameHoldsTheMarginOrCentres) {
    std::vector<GpuOverlay> layers{layer(0.99f, 0.01f), layer(0.2f, 0.5f)};
    layers[0].layer.keep_in_frame = true;
    layers[1].layer.keep_in_frame = true;
    layers[1].layer.size = 0.9f;  // wider than the frame less its margins
    const auto e = overlay_entries(layers, {.t = 2, .aspect = 1});
    ASSERT_TRUE(e[0] && e[1]);
    EXPECT_FLOAT_EQ(e[0]->x, 1 - 0.03f - 0.2f);
    EXPECT_FLOAT_EQ(e[0]->y, 0.1f + 0.03f);
    EXPECT_FLOAT_EQ(e[1]->x, 0.5f);
    EXPECT_FLOAT_EQ(e[1]->y, 0.5f);
}

TEST(OverlayEntries, AnchoredLayersFollowTheScreenAndHideWithIt) {
    std::vector<GpuOverlay> layers{layer(0.1f, 0), layer(0.2f, 0.2f)};
    layers[0].layer.anchor = std::array<float, 2>{0.5f, 0.5f};
    layers[1].layer.line_to = 0;  // a leader line: placed with its target, never here
    AnchorFrame a;  // identity matrices: the screen's centre lands in the frame's centre
    OverlayFrame f{.t = 2, .aspect = 1, .facing = 0.5f, .anchor = a};
    auto e = overlay_entries(layers, f);
    ASSERT_TRUE(e[0]);
    EXPECT_FLOAT_EQ(e[0]->x, 0.6f);
    EXPECT_FLOAT_EQ(e[0]->y, 0.5f);
    EXPECT_FLOAT_EQ(e[0]->state.opacity, 0.5f);
    EXPECT_FALSE(e[1]);

    f.anchor->anchors_show = false;
    EXPECT_FALSE(overlay_entries(layers, f)[0]);
    f.anchor = a;
    f.anchor->view_proj[15] = -1;  // behind the eye
    EXPECT_FALSE(overlay_entries(layers, f)[0]);
}

}  // namespace setup_test
