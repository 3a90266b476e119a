// A frame that must be cheap reads the recording on the device's screen on
// a coarser grid: another picture than the exact one (the setting reaches
// the frame), near it (the same recording, a little less smoothed), and the
// same whether the pipelines are specialised to it or read it per pixel.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/render/Engine.h"
#include "stage_fixture.h"

namespace coarse_screen_gpu_test {

using namespace stage_test;

namespace {

class CoarseScreenGpu : public SceneGpu {
protected:
    CoarseScreenGpu() {
        kW = 640;
        kH = 360;
    }

    Shot frame(Engine& e, bool general, const Texture& in) {
        e.use_general_pipelines(general);
        return draw(e, 1.2, in);
    }
};

// Mean of every channel's difference, over the whole frame.
double mean_apart(const Shot& a, const Shot& b) {
    uint64_t sum = 0;
    for (size_t i = 0; i < a.bgra.size(); ++i) sum += uint64_t(std::abs(int(a.bgra[i]) - int(b.bgra[i])));
    return double(sum) / double(a.bgra.size());
}

}  // namespace

TEST_F(CoarseScreenGpu, ReadsTheSameRecordingOnACoarserGrid) {
    // Detail finer than a screen pixel (a one-texel checker, which each grid
    // averages its own way) over a ramp a screen pixel cannot hide.
    const Texture in = painted(240, 480, [](uint32_t x, uint32_t y) {
        const uint8_t fine = ((x + y) & 1) ? 220 : 30;
        return std::array<uint8_t, 4>{fine, uint8_t(y / 2), uint8_t(255 - fine), 255};
    });
    const Texture dark = solid(0, 0, 0, 240, 480);
    for (const bool reflection : {false, true}) {
        SCOPED_TRACE(reflection ? "with the floor's reflection" : "without a reflection");
        EngineConfig c = config();
        c.msaa = 1;
        if (reflection) c.style.reflection = 0.6f;
        auto exact = make(c);
        c.coarse_screen = true;
        auto coarse = make(c);
        ASSERT_TRUE(exact && coarse);
        const Shot every = frame(*exact, false, in);
        const Shot cheaper = frame(*coarse, false, in);
        const Shot unlit = frame(*exact, false, dark);
        ASSERT_EQ(every.bgra.size(), cheaper.bgra.size());
        const size_t screen = every.differing(unlit, 2);
        ASSERT_GT(screen, 10000u);
        EXPECT_GT(every.differing(cheaper, 0), screen / 4) << "the coarser grid reaches the screen";
        EXPECT_LE(frame(*coarse, true, in).largest_difference(cheaper), 1) << "the general pipelines read it too";
        EXPECT_LE(frame(*exact, true, in).largest_difference(every), 1);
        // Nearer the exact frame than a twentieth of the way to a dark screen.
        EXPECT_LT(mean_apart(every, cheaper) * 20, mean_apart(every, unlit));
    }
}

}  // namespace coarse_screen_gpu_test
