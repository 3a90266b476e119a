// Pipelines specialised to the look, and passes cut to the pixels they
// change, must not change the picture: every look here is drawn with the
// general pipelines (which read the whole look per pixel) and with the fast
// path, and the two may differ by at most 1/255 per channel.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "stage_fixture.h"

using namespace stage_test;

namespace {

struct Look {
    std::string name;
    std::function<void(EngineConfig&)> set;
    uint32_t samples = 1;  // most motion-blur sub-frames
};

class SpecialisedPictures : public SceneGpu, public ::testing::WithParamInterface<Look> {
protected:
    SpecialisedPictures() {
        kW = 320;
        kH = 180;
    }

    Shot frame(Engine& e, bool general, uint32_t samples, const Texture& in) {
        e.use_general_pipelines(general);
        Texture out = output();
        EXPECT_TRUE(e.render_blurred(samples, in.create_view(), out.create_view(), 1.2, 1.0 / 30).ok());
        EXPECT_TRUE(e.wait().ok());
        return read(out);
    }
};

int largest_difference(const Shot& a, const Shot& b) {
    int most = 0;
    for (size_t i = 0; i < a.bgra.size(); ++i) most = std::max(most, std::abs(int(a.bgra[i]) - int(b.bgra[i])));
    return most;
}

TEST_P(SpecialisedPictures, MatchTheGeneralPipelines) {
    EngineConfig c = config();
    c.preset = motion::Preset::TiltSlide;
    GetParam().set(c);
    auto e = make(c);
    ASSERT_TRUE(e);
    const Texture in = painted(32, 64, [](uint32_t x, uint32_t y) {
        return std::array<uint8_t, 4>{uint8_t(x * 8), uint8_t(y * 4), uint8_t(200 - x * 3), 255};
    });
    const Shot general = frame(*e, true, GetParam().samples, in);
    const Shot fast = frame(*e, false, GetParam().samples, in);
    ASSERT_EQ(general.bgra.size(), fast.bgra.size());
    EXPECT_LE(largest_difference(general, fast), 1);
    // The same look drawn the general way again: the comparison means something.
    EXPECT_EQ(largest_difference(general, frame(*e, true, GetParam().samples, in)), 0);
}

Look look(std::string name, std::function<void(Style&)> style, BackgroundMode mode = BackgroundMode::gradient,
          uint32_t samples = 1) {
    return {std::move(name),
            [style, mode](EngineConfig& c) {
                c.background = mode;
                style(c.style);
            },
            samples};
}

const auto kPlain = [](Style&) {};

INSTANTIATE_TEST_SUITE_P(
    Looks, SpecialisedPictures,
    ::testing::Values(
        look("gradient", kPlain), look("solid", kPlain, BackgroundMode::solid),
        look("image", kPlain, BackgroundMode::image), look("blurred_video", kPlain, BackgroundMode::blurredVideo),
        look("transparent", kPlain, BackgroundMode::transparent), look("video", kPlain, BackgroundMode::video),
        look("radial", [](Style& s) { s.bg_gradient = GradientKind::radial; }),
        look("mesh_gradient", [](Style& s) { s.bg_gradient = GradientKind::mesh; }),
        look("aurora_grain_dots",
             [](Style& s) {
                 s.bg_motion = BackgroundMotion::aurora;
                 s.bg_grain = 0.5f;
                 s.pattern = BackgroundPattern::dots;
             }),
        look("silk", [](Style& s) { s.bg_motion = BackgroundMotion::silk; }),
        look("rays_glow",
             [](Style& s) {
                 s.bg_motion = BackgroundMotion::rays;
                 s.glow = 0.6f;
             }),
        look("blend_screen_light", [](Style& s) {
                 s.bg_blend = BackgroundBlend::softLight;
                 s.screen_light = 0.5f;
             }, BackgroundMode::blurredVideo),
        look("studio_backdrop", [](Style& s) { s.env_background = true; }),
        look("reflection_bloom",
             [](Style& s) {
                 s.reflection = 0.6f;
                 s.bloom = 0.7f;
             }),
        look("lens_blur", [](Style& s) { s.lens_blur = 0.6f; }),
        look("clay_flat",
             [](Style& s) {
                 s.clay = true;
                 s.flat = true;
             }),
        look("walnut_daylight",
             [](Style& s) {
                 s.stage = Stage::walnut;
                 s.stage_mood = StageMood::daylight;
             }),
        look("concrete_golden_hour",
             [](Style& s) {
                 s.stage = Stage::concrete;
                 s.stage_mood = StageMood::goldenHour;
             }),
        look("midnight_night",
             [](Style& s) {
                 s.stage = Stage::midnight;
                 s.stage_mood = StageMood::night;
             }),
        look("loft", [](Style& s) { s.stage = Stage::loft; }),
        look("laptop", [](Style& s) { s.device_size = DeviceSize::laptop; }),
        look("watch", [](Style& s) { s.device_size = DeviceSize::watch; }),
        look("foldable", [](Style& s) { s.device_size = DeviceSize::duo; }),
        look("motion_blur", kPlain, BackgroundMode::gradient, 8)),
    [](const ::testing::TestParamInfo<Look>& info) { return info.param.name; });

}  // namespace
