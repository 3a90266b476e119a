// Pipelines specialised to the look, and passes cut to the pixels they
// change, must not change the picture: every look here is drawn with the
// general pipelines (which read the whole look per pixel) and with the fast
// path, and the two may differ by at most 1/255 per channel.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "../model/GlbBuilder.h"
#include "engine/gpu/SpecialisedStage.h"
#include "engine/model/DeviceModel.h"
#include "stage_fixture.h"

namespace look_pipelines_gpu_test {

using namespace stage_test;

namespace {

struct Look {
    std::string name;
    std::function<void(EngineConfig&)> set;
    uint32_t samples = 1;  // most motion-blur sub-frames
    // Scene set-up after construction: screen layers, extra devices, a model.
    std::function<void(Engine&)> scene = {};
    // The camera is so close that the fast path leaves pieces of the body out as out of view.
    bool past_the_view = false;
    // Drawn as the playing preview's lighter renderers draw: the backdrop and the shadow after the
    // devices, and the quick lens blur, brought back in the final pass.
    bool backdrop_behind = false;
    bool blur_finished = false;
    bool quick_blur = false;
};

// Test names and failures show the look's name, not its bytes.
void PrintTo(const Look& l, std::ostream* os) { *os << l.name; }

class SpecialisedPictures : public SceneGpu, public ::testing::WithParamInterface<Look> {
protected:
    SpecialisedPictures() {
        kW = 320;
        kH = 180;
    }

    Shot frame(Engine& e, bool general, uint32_t samples, const Texture& in) {
        e.use_general_pipelines(general);
        Texture out = output();
        // Extra devices show the same recording as the primary.
        const std::vector<std::optional<TextureView>> extras(e.extra_devices().size(), in.create_view());
        EXPECT_TRUE(e.render_multi_duo(samples, in.create_view(), std::nullopt, extras, std::nullopt,
                                       out.create_view(), 1.2, 1.0 / 30)
                        .ok());
        EXPECT_TRUE(e.wait().ok());
        return read(out);
    }
};

TEST_P(SpecialisedPictures, MatchTheGeneralPipelines) {
    EngineConfig c = config();
    c.preset = motion::Preset::TiltSlide;
    GetParam().set(c);
    auto e = make(c);
    ASSERT_TRUE(e);
    if (GetParam().scene) GetParam().scene(*e);
    const Texture in = painted(32, 64, [](uint32_t x, uint32_t y) {
        return std::array<uint8_t, 4>{uint8_t(x * 8), uint8_t(y * 4), uint8_t(200 - x * 3), 255};
    });
    const Shot general = frame(*e, true, GetParam().samples, in);
    const Shot fast = frame(*e, false, GetParam().samples, in);
    ASSERT_EQ(general.bgra.size(), fast.bgra.size());
    EXPECT_LE(general.largest_difference(fast), 1);
    EXPECT_EQ(e->last_frame().outside_view_chunks > 0, GetParam().past_the_view);
    EXPECT_EQ(e->last_frame().backdrop_behind, GetParam().backdrop_behind);
    EXPECT_EQ(e->last_frame().blur_finished, GetParam().blur_finished);
    EXPECT_EQ(e->last_frame().quick_blur, GetParam().quick_blur && e->last_frame().lens_blur);
    // The same look drawn the general way again: the comparison means something.
    EXPECT_EQ(general.largest_difference(frame(*e, true, GetParam().samples, in)), 0);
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

Look with_scene(std::string name, std::function<void(Engine&)> scene, std::function<void(Style&)> style = kPlain) {
    Look l = look(std::move(name), std::move(style));
    l.scene = std::move(scene);
    return l;
}

// The camera held close on the screen, turned a little: much of the body is out of the frame.
Look close_up(Look l) {
    const std::function<void(Engine&)> scene = l.scene;
    l.scene = [scene](Engine& e) {
        if (scene) scene(e);
        const auto key = [](double t) {
            return camera::CameraKey{.t = t, .yaw = -8, .pitch = 4, .zoom = 2.6f, .pan_y = 0.1f, .blur = 0.3f};
        };
        camera::CameraMove held;
        held.end = 10;
        held.keys = {key(0), key(10)};
        e.set_camera_moves({held});
    };
    l.name = "close_up_" + l.name;
    l.past_the_view = true;
    return l;
}

// As the preview's lighter renderers draw: one sample a pixel, no occlusion, the
// quick lens blur and the coarser screen, the backdrop and the shadow
// behind the devices. The general pipelines keep the backdrop first and bring the
// blur back apart from the final pass. `reordered` false: something lies between
// the backdrop and the devices (a stage, a reflection, an extra device), and the
// frame keeps its order; `finished`: the look has a lens blur, and neither bloom
// nor front titles.
Look lighter(Look l, bool reordered = true, bool finished = false) {
    l.set = [set = l.set](EngineConfig& c) {
        set(c);
        c.msaa = 1;
        c.occlusion = false;
        c.lens_blur_taps = 32;
        c.lens_blur_half_size = true;
        c.quick_lens_blur = true;
        c.coarse_screen = true;
        c.backdrop_behind_devices = true;
    };
    l.name = "lighter_" + l.name;
    l.backdrop_behind = reordered;
    l.blur_finished = finished;
    l.quick_blur = true;
    return l;
}

Look eight_samples(Look l) {
    l.samples = 8;
    return l;
}

// A finger down mid-screen through the frame's time, with a ripple.
void touched(Engine& e) {
    e.set_touches({{{{1.0f, 0.4f, 0.5f}, {1.15f, 0.45f, 0.55f}, {1.3f, 0.5f, 0.6f}}}}, 0, 0.08f);
}

void censored_and_highlighted(Engine& e) {
    e.set_censors({{0.1f, 0.1f, 0.5f, 0.2f, 0, 10}});
    e.set_highlights({{0.2f, 0.5f, 0.5f, 0.2f, 0, 10, 1, 0.8f, 0.1f, 0.01f, 0.01f, 0.02f, 0.4f}});
}

// A half-transparent title in front of everything, over the frame's time.
void front_title(Engine& e) {
    overlay::OverlayLayer l;
    l.width = 4;
    l.height = 2;
    std::vector<uint8_t> rgba;
    for (int i = 0; i < 8; ++i) rgba.insert(rgba.end(), {uint8_t(20 * i), 90, 40, 160});
    l.rgba = std::move(rgba);
    l.end = 10;
    l.x = 0.4f;
    l.y = 0.3f;
    l.size = 0.3f;
    e.set_overlays({l});
}

const auto kVignetteGrain = [](Style& s) {
    s.vignette = 0.7f;
    s.bg_grain = 0.4f;
    s.grain_whole_frame = true;
};

ExtraDeviceConfig extra_device(float x, std::shared_ptr<const model::DeviceModel> model = nullptr) {
    ExtraDeviceConfig c;
    c.screen_aspect = 0.5f;
    c.end = 100;
    c.pos_x = x;
    c.scale = 0.6f;
    c.model = std::move(model);
    c.preset = motion::Preset::Static;
    return c;
}

std::shared_ptr<const model::DeviceModel> glb_phone() {
    auto m = model::DeviceModel::from_glb(glbtest::phone().bytes());
    EXPECT_TRUE(m) << (m ? "" : m.error().text);
    return m ? std::make_shared<const model::DeviceModel>(std::move(m).value()) : nullptr;
}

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
        look("waves_light_pool",
             [](Style& s) {
                 s.pattern = BackgroundPattern::waves;
                 s.shadow_below = true;
                 s.shadow_tinted = true;
                 s.shadow_tint = {1.0f, 0.9f, 0.6f};
             }),
        look("shadow_below_tinted_dark",
             [](Style& s) {
                 s.pattern = BackgroundPattern::checks;
                 s.shadow_below = true;
                 s.shadow_tinted = true;
                 s.shadow_tint = {0.2f, 0.1f, 0.3f};
             }),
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
        look("vignette_grain", kVignetteGrain),
        look("vignette_grain_transparent", kVignetteGrain, BackgroundMode::transparent),
        with_scene("front_title_bloom", front_title, [](Style& s) { s.bloom = 0.5f; }),
        eight_samples(with_scene("front_title_motion_blur_vignette", front_title, kVignetteGrain)),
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
        look("motion_blur", kPlain, BackgroundMode::gradient, 8),
        with_scene("touches", touched),
        with_scene("censor_highlight", censored_and_highlighted),
        with_scene("pointer",
                   [](Engine& e) { e.set_pointer(touch::TouchTrack{{{1.0f, 0.3f, 0.4f}, {1.4f, 0.6f, 0.5f}}}, 0.1f); }),
        with_scene("censor_highlight_touch_clay",
                   [](Engine& e) {
                       censored_and_highlighted(e);
                       touched(e);
                   },
                   [](Style& s) { s.clay = true; }),
        with_scene("extra_devices",
                   [](Engine& e) {
                       e.set_extra_devices({extra_device(-0.7f), extra_device(0.7f, glb_phone())});
                   }),
        with_scene("extra_devices_walnut",
                   [](Engine& e) { e.set_extra_devices({extra_device(-0.7f), extra_device(0.7f)}); },
                   [](Style& s) {
                       s.stage = Stage::walnut;
                       s.reflection = 0.5f;
                   }),
        with_scene("loaded_model", [](Engine& e) { e.set_device_model(glb_phone()); }),
        with_scene("loaded_model_reflection", [](Engine& e) { e.set_device_model(glb_phone()); },
                   [](Style& s) { s.reflection = 0.6f; }),
        close_up(look("gradient", kPlain)), close_up(eight_samples(look("motion_blur", kPlain))),
        lighter(look("gradient", kPlain)),
        lighter(look("transparent", kPlain, BackgroundMode::transparent)),
        lighter(look("blend_screen_light",
                             [](Style& s) {
                                 s.bg_blend = BackgroundBlend::softLight;
                                 s.screen_light = 0.5f;
                                 s.glow = 0.6f;
                             },
                             BackgroundMode::blurredVideo)),
        lighter(look("shadow_below_tinted_dark",
                             [](Style& s) {
                                 s.pattern = BackgroundPattern::checks;
                                 s.shadow_below = true;
                                 s.shadow_tinted = true;
                                 s.shadow_tint = {0.2f, 0.1f, 0.3f};
                             })),
        lighter(look("laptop", [](Style& s) { s.device_size = DeviceSize::laptop; })),
        lighter(look("watch_lens_blur",
                     [](Style& s) {
                         s.device_size = DeviceSize::watch;
                         s.lens_blur = 0.6f;
                     }),
                true, true),
        lighter(look("lens_blur_vignette_grain",
                     [](Style& s) {
                         kVignetteGrain(s);
                         s.lens_blur = 0.6f;
                     }),
                true, true),
        lighter(look("lens_blur_bloom",
                     [](Style& s) {
                         s.lens_blur = 0.6f;
                         s.bloom = 0.5f;
                     })),
        lighter(with_scene("front_title_lens_blur", front_title, [](Style& s) { s.lens_blur = 0.6f; })),
        lighter(look("walnut_lens_blur",
                     [](Style& s) {
                         s.stage = Stage::walnut;
                         s.lens_blur = 0.6f;
                     }),
                false, true),
        lighter(close_up(look("gradient", kPlain)), true, true),
        lighter(eight_samples(look("motion_blur", kPlain))),
        lighter(with_scene("loaded_model", [](Engine& e) { e.set_device_model(glb_phone()); })),
        lighter(look("reflection", [](Style& s) { s.reflection = 0.6f; }), false),
        lighter(look("walnut", [](Style& s) { s.stage = Stage::walnut; }), false),
        lighter(look("foldable", [](Style& s) { s.device_size = DeviceSize::duo; }), false),
        lighter(with_scene("extra_devices",
                                   [](Engine& e) { e.set_extra_devices({extra_device(-0.7f), extra_device(0.7f)}); }),
                        false)),
    [](const ::testing::TestParamInfo<Look>& info) { return info.param.name; });

// Stages specialised before the driver sees them draw what the driver's own
// specialisation draws: a few looks whose pipelines between them take every
// specialised stage's choices. Mesa 22.3's lavapipe draws the same to the
// bit; with Mesa 25's the walnut stage under a reflection differs by a level.
class SpecialisedFirst : public SpecialisedPictures {
protected:
    ~SpecialisedFirst() override { engine::gpu::set_stages_specialised_first(true); }

    Shot drawn(bool first) {
        engine::gpu::set_stages_specialised_first(first);
        EngineConfig c = config();
        c.preset = motion::Preset::TiltSlide;
        GetParam().set(c);
        auto e = make(c);
        EXPECT_TRUE(e);
        if (!e) return {};
        if (GetParam().scene) GetParam().scene(*e);
        const Texture in = painted(32, 64, [](uint32_t x, uint32_t y) {
            return std::array<uint8_t, 4>{uint8_t(x * 8), uint8_t(y * 4), uint8_t(200 - x * 3), 255};
        });
        return frame(*e, false, GetParam().samples, in);
    }
};

TEST_P(SpecialisedFirst, DrawsWhatTheDriversOwnSpecialisationDraws) {
    const Shot drivers = drawn(false);
    const Shot ours = drawn(true);
    ASSERT_FALSE(drivers.bgra.empty());
    ASSERT_EQ(drivers.bgra.size(), ours.bgra.size());
    EXPECT_LE(drivers.largest_difference(ours), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Looks, SpecialisedFirst,
    ::testing::Values(look("aurora_grain_dots_glow",
                           [](Style& s) {
                               s.bg_motion = BackgroundMotion::aurora;
                               s.bg_grain = 0.5f;
                               s.pattern = BackgroundPattern::dots;
                               s.glow = 0.6f;
                           }),
                      look("walnut_daylight_reflection",
                           [](Style& s) {
                               s.stage = Stage::walnut;
                               s.stage_mood = StageMood::daylight;
                               s.reflection = 0.5f;
                           }),
                      look("midnight_night_bloom",
                           [](Style& s) {
                               s.stage = Stage::midnight;
                               s.stage_mood = StageMood::night;
                               s.bloom = 0.5f;
                           }),
                      eight_samples(with_scene("front_title_motion_blur_vignette", front_title, kVignetteGrain)),
                      with_scene("censor_highlight_touch_clay",
                                 [](Engine& e) {
                                     censored_and_highlighted(e);
                                     touched(e);
                                 },
                                 [](Style& s) { s.clay = true; }),
                      look("laptop_shadow_below", [](Style& s) {
                          s.device_size = DeviceSize::laptop;
                          s.shadow_below = true;
                      })),
    [](const ::testing::TestParamInfo<Look>& info) { return info.param.name; });

}  // namespace

}  // namespace look_pipelines_gpu_test
