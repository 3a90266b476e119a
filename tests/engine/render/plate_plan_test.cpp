// Which screens of a photographic scene a frame draws, into which slots.
#include <gtest/gtest.h>

#include "engine/render/PlatePass.h"

namespace plate_plan_test {

using namespace engine;
using namespace engine::plate;
using engine::plate::Vec4;  // not engine::Vec4, which another header may have declared

namespace {

PlateScreen screen(float x0, bool with_recording = true) {
    PlateScreen s;
    s.corners = {x0, 0.1f, x0 + 0.2f, 0.1f, x0 + 0.2f, 0.5f, x0, 0.5f};
    if (with_recording) s.recording = gpu::TextureView{};
    s.aspect = 0.5f;
    return s;
}

std::vector<uint32_t> indices(const std::vector<PlatePlanEntry>& plan) {
    std::vector<uint32_t> out;
    for (const auto& e : plan) out.push_back(e.index);
    return out;
}

}  // namespace

TEST(PlatePlan, EachScreenTakesTheSlotOfItsIndex) {
    PlateScene scene;
    scene.screens = {screen(0.1f), screen(0.5f)};
    scene.brightness = 0.8f;
    scene.view = {0.25f, 0.25f, 0.5f, 0.5f};
    const auto plan = plan_plate(scene);
    ASSERT_EQ(indices(plan), (std::vector<uint32_t>{0, 1}));
    EXPECT_EQ(plan[1].params.slot, (Vec4{1, 2, 0.5f, 0}));
    EXPECT_EQ(plan[1].params.light, (Vec4{0.8f, 0, 0, 0}));
    EXPECT_EQ(plan[1].params.view, scene.view);
}

TEST(PlatePlan, ScreensWithoutRecordingOrShapeAreLeftOut) {
    PlateScene scene;
    PlateScreen flat = screen(0.3f);
    flat.corners = {0.1f, 0.1f, 0.2f, 0.2f, 0.3f, 0.3f, 0.4f, 0.4f};  // on a line
    scene.screens = {screen(0.1f, false), flat, screen(0.6f)};
    scene.spill = gpu::TextureView{};
    const auto plan = plan_plate(scene);
    ASSERT_EQ(indices(plan), (std::vector<uint32_t>{2}));
    EXPECT_EQ(plan[0].params.slot[1], 3);  // the left-out screens still count
    EXPECT_EQ(plan[0].params.light[2], 1);
}

TEST(PlatePlan, AFifthScreenIsIgnored) {
    PlateScene scene;
    for (int i = 0; i < 5; ++i) scene.screens.push_back(screen(0.15f * static_cast<float>(i)));
    scene.brightness = -1;
    const auto plan = plan_plate(scene);
    ASSERT_EQ(indices(plan), (std::vector<uint32_t>{0, 1, 2, 3}));
    EXPECT_EQ(plan[3].params.slot[1], 4);
    EXPECT_EQ(plan[3].params.light[0], 0);  // negative brightness adds nothing
}

}  // namespace plate_plan_test
