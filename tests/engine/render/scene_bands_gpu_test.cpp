// The multisampled scene drawn in bands of rows, every band of its colour
// and depth on the same pages, each band drawing only the body's pieces
// that can land in it: every picture is the one drawn whole, to the bit,
// whatever the bands' height.
#include <gtest/gtest.h>

#include "engine/render/Engine.h"
#include "stage_fixture.h"

namespace scene_bands_gpu_test {

using namespace engine;
using namespace engine::gpu;

namespace {

class SceneBandsGpu : public stage_test::SceneGpu {
protected:
    // Rows of whole pages (a sample's row of colour 4 KiB), so the bands
    // share their pages as a large frame's do.
    SceneBandsGpu() {
        kW = 512;
        kH = 256;
    }
};

}  // namespace

TEST_F(SceneBandsGpu, BandsDrawThePictureDrawnWhole) {
    const stage_test::LookFrames cases[] = {
        {"at rest", [](EngineConfig&) {}, false, {{8.0, 1}}},
        {"sliding in, over sub-frames", [](EngineConfig&) {}, false, {{0.35, 8}, {0.5, 8}}},
        {"a close-up with lens blur, easing in and at rest",
         [](EngineConfig& c) { c.style.lens_blur = 0.6f; },
         true,
         {{0.5, 8}, {4.0, 1}, {4.5, 8}}},
        {"a close-up with lens blur and bloom",
         [](EngineConfig& c) {
             c.style.lens_blur = 0.6f;
             c.style.bloom = 0.6f;
         },
         true,
         {{4.0, 1}, {4.5, 8}}},
        {"the desk stage with lens blur",
         [](EngineConfig& c) {
             c.style.lens_blur = 0.6f;
             c.style.stage = Stage::concrete;
         },
         false,
         {{8.0, 1}, {0.35, 8}}},
        {"a floor reflection", [](EngineConfig& c) { c.style.reflection = 0.5f; }, false, {{8.0, 1}, {0.4, 8}}},
    };
    // Four bands, two even ones and two uneven ones (bands are whole 64-row tiles).
    const uint32_t band_rows[] = {64, 128, 192};
    const Texture in = ramps();
    for (const stage_test::LookFrames& c : cases) {
        for (const uint32_t rows : band_rows) {
            EngineConfig config = sliding_config();
            c.set(config);
            auto whole = make(config);
            config.scene_band_rows = rows;
            auto banded = make(config);
            ASSERT_TRUE(whole && banded);
            ASSERT_EQ(whole->scene_band_rows(), 0u);
            ASSERT_EQ(banded->scene_band_rows(), rows);
            if (c.close_up) {
                whole->set_camera_moves({close_up()});
                banded->set_camera_moves({close_up()});
            }
            for (const auto& f : c.frames) {
                SCOPED_TRACE(testing::Message() << c.name << " at " << f.t << " s, bands of " << rows << " rows");
                const stage_test::Shot a = blurred(*whole, f.samples, f.t, in);
                const stage_test::Shot b = blurred(*banded, f.samples, f.t, in);
                EXPECT_EQ(a.largest_difference(b), 0);
            }
        }
    }
}

}  // namespace scene_bands_gpu_test
