// A frame drawn after another keeps what that frame drew only where it would
// draw it again: its picture is that of a fresh engine drawing it alone, to
// the bit, whether the camera moved, stood still or the light changed.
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

int largestDifference(const stage_test::Shot& a, const stage_test::Shot& b) {
    int most = a.bgra.size() == b.bgra.size() ? 0 : 255;
    for (size_t i = 0; i < a.bgra.size() && i < b.bgra.size(); ++i) {
        most = std::max(most, std::abs(int(a.bgra[i]) - int(b.bgra[i])));
    }
    return most;
}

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
        EXPECT_EQ(largestDifference(second, alone), 0);
    }
}

}  // namespace frame_reuse_gpu_test
