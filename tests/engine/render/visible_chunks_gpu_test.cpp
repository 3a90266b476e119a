// On a software device at msaa 4 the lit body leaves out the triangles no
// sample of the frame shows: the picture is the one with every chunk shaded,
// to the bit, for phone, laptop, watch, monitor and foldable, in clay, on the
// stage under a reflection and across motion-blur sub-frames, its ids read
// back whole or in bands.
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
        return blurred(e, samples, 1.2, in);
    }
};

}  // namespace

TEST_F(VisibleChunksGpu, LeavingOutWhatNoSampleShowsChangesNoPixel) {
    struct Case {
        const char* name;
        std::function<void(Style&)> style;
        uint32_t samples;  // most motion-blur sub-frames
        bool leaves_out;   // whether any chunk is left out (the foldable draws its own body whole)
        uint64_t band_bytes = render::VisibleChunks::kBandBytes;  // the ids read back at a time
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
        // The box's ids read back a few rows at a time, the last band shorter.
        {"the phone, its ids read back in bands", [](Style&) {}, 1, true, 64 * 1024 + 16},
        {"the phone in motion blur, its ids read back in bands", [](Style&) {}, 8, true, 64 * 1024 + 16},
    };
    const Texture in = ramps();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EngineConfig config = sliding_config();
        c.style(config.style);
        auto e = make(config);
        ASSERT_TRUE(e);
        e->read_ids_in_bands_of(c.band_bytes);
        const stage_test::Shot whole = frame(*e, false, c.samples, in);
        EXPECT_EQ(e->last_frame().unseen_chunks, 0u);
        const stage_test::Shot shown = frame(*e, true, c.samples, in);
        EXPECT_EQ(e->last_frame().unseen_chunks > 0, c.leaves_out);
        EXPECT_EQ(whole.largest_difference(shown), 0);
    }
}

}  // namespace visible_chunks_gpu_test
