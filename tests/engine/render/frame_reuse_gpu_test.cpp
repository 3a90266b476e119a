// A frame drawn after another keeps what that frame drew only where it would
// draw it again: its picture is that of a fresh engine drawing it alone, to
// the bit, whether the camera moved, stood still or the light changed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>

#include "engine/render/Engine.h"
#include "stage_fixture.h"
#include "support/SlideMove.h"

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
    FrameReuseGpu() { kW = kH = 96; }

    EngineConfig look() {
        EngineConfig c = config();
        c.msaa = 4;
        c.style.light_angle_deg = -35;
        return c;
    }
};

}  // namespace

TEST_F(FrameReuseGpu, AFrameAfterAnotherIsTheFrameDrawnAlone) {
    Style turned = look().style;
    turned.light_angle_deg = 40;
    struct Case {
        const char* name;
        double first, second;
        std::function<void(Engine&)> change;  // between the two frames
        bool kept;                            // the occlusion light is used again
    };
    const Case cases[] = {
        {"the device sliding", 0.3, 0.6, nullptr, false},
        {"the device at rest", 2.0, 3.0, nullptr, true},
        {"the same time again", 2.0, 2.0, nullptr, true},
        {"the light turned between them", 2.0, 3.0, [&](Engine& e) { e.set_style(turned); }, false},
    };
    const Texture in = solid(200, 60, 40);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto reused = make(look());
        ASSERT_TRUE(reused);
        reused->set_device_moves({fixtures::slideMove(3.0f)});
        draw(*reused, c.first, in);
        ASSERT_TRUE(reused->last_frame().occlusion);
        if (c.change) c.change(*reused);
        const stage_test::Shot second = draw(*reused, c.second, in);
        EXPECT_EQ(reused->last_frame().occlusion_kept, c.kept);

        auto fresh = make(look());
        ASSERT_TRUE(fresh);
        fresh->set_device_moves({fixtures::slideMove(3.0f)});
        if (c.change) c.change(*fresh);
        const stage_test::Shot alone = draw(*fresh, c.second, in);
        EXPECT_FALSE(fresh->last_frame().occlusion_kept);
        EXPECT_EQ(largestDifference(second, alone), 0);
    }
}

}  // namespace frame_reuse_gpu_test
