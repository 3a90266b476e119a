// On a software device at msaa 4 the lit body leaves out the triangles no
// sample of the frame shows: the picture is the one with every chunk shaded,
// to the bit, for phone, laptop, watch, monitor and foldable, in clay, on the
// stage under a reflection and across motion-blur sub-frames.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>

#include "engine/render/Engine.h"
#include "stage_fixture.h"

namespace visible_chunks_gpu_test {

using namespace engine;
using namespace engine::gpu;

namespace {

class VisibleChunksGpu : public stage_test::SceneGpu {
protected:
    VisibleChunksGpu() {
        kW = 320;
        kH = 180;
    }

    stage_test::Shot frame(Engine& e, bool left_out, uint32_t samples, const Texture& in) {
        e.leave_out_unseen_chunks(left_out);
        Texture out = output();
        EXPECT_TRUE(e.render_multi_duo(samples, in.create_view(), std::nullopt, {}, std::nullopt, out.create_view(),
                                       1.2, 1.0 / 30)
                        .ok());
        EXPECT_TRUE(e.wait().ok());
        return read(out);
    }
};

int largest_difference(const stage_test::Shot& a, const stage_test::Shot& b) {
    int most = a.bgra.size() == b.bgra.size() ? 0 : 255;
    for (size_t i = 0; i < a.bgra.size() && i < b.bgra.size(); ++i) {
        most = std::max(most, std::abs(int(a.bgra[i]) - int(b.bgra[i])));
    }
    return most;
}

}  // namespace

TEST_F(VisibleChunksGpu, LeavingOutWhatNoSampleShowsChangesNoPixel) {
    struct Case {
        const char* name;
        std::function<void(Style&)> style;
        uint32_t samples;  // most motion-blur sub-frames
        bool leaves_out;   // whether any chunk is left out (the foldable draws its own body whole)
    };
    const Case cases[] = {
        {"the phone", [](Style&) {}, 1, true},
        {"the phone in motion blur", [](Style&) {}, 8, true},
        {"the laptop", [](Style& s) { s.device_size = DeviceSize::laptop; }, 1, true},
        {"the watch", [](Style& s) { s.device_size = DeviceSize::watch; }, 1, true},
        {"the monitor", [](Style& s) { s.device_size = DeviceSize::monitor; }, 1, true},
        {"the foldable", [](Style& s) { s.device_size = DeviceSize::duo; }, 1, false},
        {"clay", [](Style& s) { s.clay = true; }, 1, true},
        {"the walnut stage under a reflection",
         [](Style& s) {
             s.stage = Stage::walnut;
             s.reflection = 0.5f;
         },
         1, true},
    };
    const Texture in = painted(32, 64, [](uint32_t x, uint32_t y) {
        return std::array<uint8_t, 4>{uint8_t(x * 8), uint8_t(y * 4), uint8_t(200 - x * 3), 255};
    });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EngineConfig config = this->config();
        config.msaa = 4;
        config.preset = motion::Preset::TiltSlide;
        c.style(config.style);
        auto e = make(config);
        ASSERT_TRUE(e);
        const stage_test::Shot whole = frame(*e, false, c.samples, in);
        EXPECT_EQ(e->last_frame().unseen_chunks, 0u);
        const stage_test::Shot shown = frame(*e, true, c.samples, in);
        EXPECT_EQ(e->last_frame().unseen_chunks > 0, c.leaves_out);
        EXPECT_EQ(largest_difference(whole, shown), 0);
    }
}

}  // namespace visible_chunks_gpu_test
