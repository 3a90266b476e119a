// A frame drawn after another keeps what that frame drew only where it would
// draw it again: its picture is that of a fresh engine drawing it alone, to
// the bit, whether the camera moved, stood still or the light changed, on
// the desk stage too.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>

#include "engine/render/Engine.h"
#include "stage_fixture.h"

namespace frame_reuse_gpu_test {

using namespace engine;
using namespace engine::gpu;

namespace {

class FrameReuseGpu : public stage_test::SceneGpu {
protected:
    FrameReuseGpu() { kW = kH = 160; }

    EngineConfig look() {
        EngineConfig c = config();
        c.msaa = 4;
        return c;
    }
};

}  // namespace

TEST_F(FrameReuseGpu, AFrameAfterAnotherIsTheFrameDrawnAlone) {
    Style turned = look().style;
    turned.light_angle_deg = 40;
    struct Case {
        const char* name;
        motion::Preset preset;  // the tilted slide's device shades itself and moves throughout
        double first, second;
        std::function<void(Engine&)> change;  // between the two frames
        bool kept;                            // the occlusion light is used again
    };
    const Case cases[] = {
        {"the device moving", motion::Preset::TiltSlide, 2.0, 8.0, nullptr, false},
        {"the device at rest", motion::Preset::Static, 7.0, 8.0, nullptr, true},
        {"the same time again", motion::Preset::TiltSlide, 8.0, 8.0, nullptr, true},
        {"the light turned between them", motion::Preset::TiltSlide, 8.0, 8.0,
         [&](Engine& e) { e.set_style(turned); }, false},
    };
    const Texture in = solid(200, 60, 40);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EngineConfig config = look();
        config.preset = c.preset;
        auto reused = make(config);
        ASSERT_TRUE(reused);
        draw(*reused, c.first, in);
        ASSERT_TRUE(reused->last_frame().occlusion);
        if (c.change) c.change(*reused);
        const stage_test::Shot second = draw(*reused, c.second, in);
        EXPECT_EQ(reused->last_frame().occlusion_kept, c.kept);

        auto fresh = make(config);
        ASSERT_TRUE(fresh);
        if (c.change) c.change(*fresh);
        const stage_test::Shot alone = draw(*fresh, c.second, in);
        EXPECT_FALSE(fresh->last_frame().occlusion_kept);
        EXPECT_EQ(second.largest_difference(alone), 0);
    }
}

TEST_F(FrameReuseGpu, OnTheDeskStageTheShadowMapIsKeptUntilTheDeviceMoves) {
    EngineConfig config = look();
    config.style.stage = Stage::concrete;
    const Texture in = solid(200, 60, 40);
    // A new move forgets nothing: only the uniforms tell the device moved.
    const auto moved = [](Engine& e) { e.set_preset(motion::Preset::TiltSlide); };
    auto reused = make(config);
    ASSERT_TRUE(reused);
    draw(*reused, 7.0, in);
    ASSERT_FALSE(reused->last_frame().shadow_map_kept);

    // At rest: the shadow map and the occlusion light are the last frame's.
    const stage_test::Shot rest = draw(*reused, 8.0, in);
    EXPECT_TRUE(reused->last_frame().shadow_map_kept);
    EXPECT_TRUE(reused->last_frame().occlusion_kept);
    // The device turned elsewhere casts another shadow.
    moved(*reused);
    const stage_test::Shot elsewhere = draw(*reused, 8.0, in);
    EXPECT_FALSE(reused->last_frame().shadow_map_kept);
    EXPECT_FALSE(reused->last_frame().occlusion_kept);

    for (const bool move : {false, true}) {
        SCOPED_TRACE(move ? "turned elsewhere" : "at rest");
        auto fresh = make(config);
        ASSERT_TRUE(fresh);
        if (move) moved(*fresh);
        const stage_test::Shot alone = draw(*fresh, 8.0, in);
        EXPECT_FALSE(fresh->last_frame().shadow_map_kept);
        EXPECT_EQ((move ? elsewhere : rest).largest_difference(alone), 0);
    }
    EXPECT_GT(rest.differing(elsewhere), 0u);
}

}  // namespace frame_reuse_gpu_test
