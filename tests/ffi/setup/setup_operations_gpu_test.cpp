// FrameRenderer's scene set-up operations: what each stores (read back
// through the engine), the look and its device model, the environment light
// and its errors. None of them draws anything.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>

#include "OstrelBindings/BuiltinFrame.h"
#include "../render/RendererFixture.h"

namespace setup_operations_gpu_test {

using namespace render_fixture;
using ostrel::FrameRenderer;
using ostrel::RenderError;

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

const engine::SceneStore& scene(const FrameRenderer& r) { return engine_of(r).scene(); }

ostrel::TouchTrack track(std::initializer_list<ostrel::TouchPoint> points) { return {points}; }

std::string temp_file(const std::string& name, const std::string& contents) {
    const auto path = std::filesystem::temp_directory_path() / ("setup-test-" + name);
    std::ofstream(path, std::ios::binary) << contents;
    return path.string();
}

}  // namespace

TEST(SetupOperationsGpu, ListsAndValuesAreStoredAsTheRulesSay) {
    FrameRenderer r(settings());

    r.setTransitions({{1, ostrel::TransitionKind::flip, 0},
                      {2, ostrel::TransitionKind::slide, -1},
                      {3, ostrel::TransitionKind::drop, kNaN},
                      {4, ostrel::TransitionKind::push, 2}});
    std::vector<double> durations;
    for (const auto& tr : scene(r).transitions) durations.push_back(tr.duration);
    EXPECT_EQ(durations, (std::vector<double>{0.1, 0.1, 0.1, 2}));

    r.setOuterScreenInfo(0, 5);
    EXPECT_EQ(engine_of(r).setup().outer, (engine::OuterScreen{0.1f, 1}));
    r.setOuterScreenInfo(std::nanf(""), 2);
    EXPECT_EQ(engine_of(r).setup().outer, (engine::OuterScreen{0.1f, 2}));

    r.setTouches({track({{0, 0.1f, 0.1f}}), track({}), track({{1, 0.5f, 0.5f}, {2, 0.6f, 0.6f}})}, -2.5, 0);
    ASSERT_EQ(scene(r).touches.size(), 2u);
    EXPECT_EQ(scene(r).touches[0].points.size(), 1u);
    EXPECT_EQ(scene(r).touches[1].points.size(), 2u);
    EXPECT_EQ(scene(r).touch_offset, -2.5);
    EXPECT_EQ(scene(r).indicator_radius, 0.0f);

    r.setPointer(track({{0, 0.5f, 0.5f}}), -1);
    EXPECT_TRUE(scene(r).pointer);
    EXPECT_EQ(scene(r).pointer_height, 0.0f);
    r.setPointer(std::nullopt, 0.2f);
    EXPECT_FALSE(scene(r).pointer);
    r.setPointer(track({}), std::nanf(""));
    EXPECT_FALSE(scene(r).pointer);
    EXPECT_EQ(scene(r).pointer_height, 0.0f);

    std::vector<ostrel::ScreenHighlight> highlights(5);
    for (size_t i = 0; i < highlights.size(); ++i) highlights[i] = {0.1f * i, 0.1f, 0.2f, 0.2f, 0, 3};
    highlights[1].end = highlights[1].start;
    highlights[2].x = std::nanf("");
    highlights[3].start = kNaN;
    highlights[4].radius = INFINITY;
    r.setHighlights(highlights);
    ASSERT_EQ(scene(r).highlights.size(), 2u);
    EXPECT_EQ(scene(r).highlights[0].x, 0.0f);
    EXPECT_FLOAT_EQ(scene(r).highlights[1].x, 0.4f);
    EXPECT_EQ(scene(r).highlights[1].radius, 0.0f);

    std::vector<ostrel::CensorRegion> regions;
    for (int i = 0; i < 40; ++i) regions.push_back({0.02f * i, 0.01f * i, 0.05f, 0.05f, 0, 5});
    r.setCensors(regions);
    EXPECT_EQ(scene(r).censors.size(), 40u);
    // A frame with all 40 active (recording time 3 - 2.5 s): 32 slots, the
    // last one widened over regions 32 to 40.
    const engine::Globals g = scene(r).scene_state_for(3, 1.5f).globals;
    EXPECT_EQ(g.censor_params.x, 32.0f);
    EXPECT_FLOAT_EQ(g.censor[31].x, 0.02f * 31);
    EXPECT_FLOAT_EQ(g.censor[31].z, 0.02f * 39 + 0.05f - 0.02f * 31);
    EXPECT_FLOAT_EQ(g.censor[31].w, 0.01f * 39 + 0.05f - 0.01f * 31);

    for (auto [preset, number] : {std::pair{ostrel::MotionPreset::static_, 1}, {ostrel::MotionPreset::float_, 2},
                                  {ostrel::MotionPreset::frontOn, 39}}) {
        r.setPreset(preset);
        EXPECT_EQ(static_cast<int>(scene(r).preset), number);
    }

    // Each call replaces its list whole; an empty list empties it.
    r.setCensors({});
    EXPECT_TRUE(scene(r).censors.empty());

    EXPECT_EQ(engine_of(r).last_frame().sub_frames, 0u);  // nothing drawn
    expect_clean(r);
}

TEST(SetupOperationsGpu, VisibleWindowIgnoresBoundsThatAreNotNumbers) {
    FrameRenderer r(settings());
    r.setPrimaryVisibleStart(kInf);
    EXPECT_FALSE(scene(r).visible_start);
    r.setPrimaryVisibleStart(kNaN);
    EXPECT_FALSE(scene(r).visible_start);
    EXPECT_TRUE(scene(r).primary_visible(0));

    r.setPrimaryVisibleEnd(kInf);
    EXPECT_EQ(scene(r).visible_end, kInf);
    EXPECT_TRUE(scene(r).primary_visible(1e9));
    // A NaN end would hide the device for good: it bounds nothing instead.
    r.setPrimaryVisibleEnd(kNaN);
    EXPECT_FALSE(scene(r).visible_end);
    EXPECT_TRUE(scene(r).primary_visible(5));

    r.setPrimaryVisibleStart(1.5);
    r.setPrimaryVisibleEnd(3.0);
    EXPECT_FALSE(scene(r).primary_visible(1.49));
    EXPECT_TRUE(scene(r).primary_visible(1.4999));
    EXPECT_TRUE(scene(r).primary_visible(3.0001));
    EXPECT_FALSE(scene(r).primary_visible(3.001));
    r.setPrimaryVisibleStart(std::nullopt);
    EXPECT_FALSE(scene(r).visible_start);
    expect_clean(r);
}

TEST(SetupOperationsGpu, MovesMarkersAndPlacementReachTheScene) {
    FrameRenderer r(settings());
    ostrel::CameraMove orbit;
    orbit.kind = ostrel::CameraMoveKind::orbit;
    orbit.start = 1;
    orbit.end = 3;
    orbit.amount = 0.5f;
    r.setCameraMoves({orbit, orbit});
    r.setDeviceMoves({orbit});
    EXPECT_EQ(scene(r).camera_moves.size(), 2u);
    EXPECT_EQ(scene(r).device_moves.size(), 1u);
    EXPECT_EQ(scene(r).camera_moves[0].kind, engine::camera::CameraMoveKind::Orbit);

    r.setRotationMarkers({{1, 90, 0.5, true}});
    ASSERT_EQ(scene(r).rotation_markers.size(), 1u);
    EXPECT_EQ(scene(r).rotation_markers[0].angle_deg, 90.0f);

    const auto dims = scene(r).dims;
    r.setFoldMarkers({{1, ostrel::Foldcast::tent, 90, 0.5, false}});
    EXPECT_EQ(scene(r).fold_markers.size(), 1u);
    EXPECT_EQ(scene(r).dims, dims);  // a phone only stores them

    r.setPrimaryPlacement(0.2f, -0.1f, 0.3f, 1.4f);
    EXPECT_EQ(scene(r).placement, (engine::Placement{0.2f, -0.1f, 0.3f, 1.4f}));
    expect_clean(r);
}

TEST(SetupOperationsGpu, StyleSwapsTheDeviceModel) {
    const std::vector<uint8_t> picture(40 * 80 * 4, 210);
    ostrel::registerBezel("setup-style", 40, 80, picture, {4, 4, 32, 72}, 3);
    FrameRenderer r(settings());
    ostrel::Style style = settings().style;
    style.deviceModel = "bezel:setup-style";
    r.setStyle(style);
    const auto model = engine_of(r).setup().model;
    ASSERT_TRUE(model);
    EXPECT_TRUE(engine_of(r).setup().picture);
    const void* body = engine_of(r).body_mesh().vertices.state().get();

    r.setStyle(style);  // the same name: the same model, the same meshes
    EXPECT_EQ(engine_of(r).setup().model, model);
    EXPECT_EQ(engine_of(r).body_mesh().vertices.state().get(), body);

    // Shown as a screen alone, no model is looked up at all.
    style.deviceModel = "bezel:setup-never-registered";
    style.screenOnly = true;
    testing::internal::CaptureStderr();
    r.setStyle(style);
    EXPECT_EQ(testing::internal::GetCapturedStderr().find("[device-model]"), std::string::npos);
    EXPECT_FALSE(engine_of(r).setup().model);
    EXPECT_FALSE(engine_of(r).setup().picture);

    style.screenOnly = false;
    testing::internal::CaptureStderr();
    r.setStyle(style);  // a name the registry cannot supply: the procedural body
    EXPECT_NE(testing::internal::GetCapturedStderr().find("[device-model] bezel:setup-never-registered"),
              std::string::npos);
    EXPECT_FALSE(engine_of(r).setup().model);
    expect_clean(r);
}

TEST(SetupOperationsGpu, EnvironmentPictureRulesAndErrors) {
    FrameRenderer r(settings());
    try {
        r.setEnvironmentImage(2, 2, std::vector<uint8_t>(15, 128));
        FAIL() << "15 bytes for 2 x 2 pixels were taken";
    } catch (const RenderError& e) {
        EXPECT_EQ(e, RenderError::invalidSurface("the picture's size doesn't match its pixels"));
    }
    EXPECT_FALSE(scene(r).custom_env);
    r.setEnvironmentImage(2, 2, std::vector<uint8_t>(16, 128));
    EXPECT_TRUE(scene(r).custom_env);
    const auto first = engine_of(r).setup().hdr;
    r.setEnvironmentImage(2, 2, std::vector<uint8_t>(20, 128));  // bytes past the pixels are ignored
    EXPECT_NE(engine_of(r).setup().hdr, first);                  // and every call builds a new map
    r.setEnvironmentImage(0, 7, {});
    EXPECT_FALSE(scene(r).custom_env);
    expect_clean(r);
}

TEST(SetupOperationsGpu, EnvironmentFileErrorsNameThePathOnce) {
    FrameRenderer r(settings());
    r.setEnvironmentImage(1, 1, {9, 9, 9, 255});
    const auto kept = engine_of(r).setup().hdr;

    const std::string missing =
        (std::filesystem::temp_directory_path() / "setup-test-no-such-light.hdr").string();
    try {
        r.setEnvironmentHdr(missing);
        FAIL() << "a missing file was taken";
    } catch (const RenderError& e) {
        EXPECT_EQ(e.kind(), RenderError::Case::InvalidSurface);
        EXPECT_EQ(e.message().rfind(missing + ": ", 0), 0u) << e.message();
        EXPECT_EQ(e.message().find(missing, 1), std::string::npos) << e.message();
    }
    EXPECT_EQ(engine_of(r).setup().hdr, kept);

    const std::string not_hdr = temp_file("not.hdr", "P6\n1 1\n255\nabc");
    try {
        r.setEnvironmentHdr(not_hdr);
        FAIL() << "a picture that is not a Radiance file was taken";
    } catch (const RenderError& e) {
        EXPECT_EQ(e, RenderError::invalidSurface(not_hdr + ": not a Radiance HDR file"));
    }

    // One grey pixel, flat RGBE.
    const std::string hdr = temp_file("grey.hdr", std::string("#?RADIANCE\nFORMAT=32-bit_rle_rgbe\n\n-Y 1 +X 1\n") +
                                                      std::string("\x80\x80\x80\x81", 4));
    r.setEnvironmentHdr(hdr);
    EXPECT_TRUE(scene(r).custom_env);
    EXPECT_NE(engine_of(r).setup().hdr, kept);

    r.setEnvironmentHdr("");
    EXPECT_FALSE(scene(r).custom_env);
    EXPECT_FALSE(engine_of(r).setup().hdr);
    std::filesystem::remove(not_hdr);
    std::filesystem::remove(hdr);
    expect_clean(r);
}

}  // namespace setup_operations_gpu_test
