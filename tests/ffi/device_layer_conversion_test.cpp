#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "ffi/DeviceLayerConversion.h"
#include "ffi/Fault.h"

namespace device_layer_conversion_test {

using namespace ostrel;

namespace {

// Stands for a shared model; only its identity matters here.
std::shared_ptr<const engine::model::DeviceModel> token() {
    auto owner = std::make_shared<int>(0);
    return {owner, reinterpret_cast<const engine::model::DeviceModel*>(owner.get())};
}

struct Lookups {
    std::vector<std::string> asked;
    std::shared_ptr<const engine::model::DeviceModel> model = token();
    ffi::ModelLookup fn() {
        return [this](std::string_view id) -> std::shared_ptr<const engine::model::DeviceModel> {
            asked.emplace_back(id);
            return id.empty() ? nullptr : model;
        };
    }
};

DeviceLayerConfig baseLayer() {
    DeviceLayerConfig l;
    l.screenAspect = 0.5f;
    l.cropW = 1;
    l.cropH = 1;
    l.start = 1;
    l.end = 9;
    l.scale = 0.8f;
    l.deviceModel = "frame:iphone-18-pro/silver";
    l.deviceColor = DeviceColor::jade;
    l.deviceSize = DeviceSize::pixelXl;
    l.preset = MotionPreset::static_;
    l.motionSpeed = 2;
    return l;
}

}  // namespace

TEST(DeviceLayerConversion, CropTurnsPresetAndModel) {
    DeviceLayerConfig l = baseLayer();
    l.cropX = 0.9f;
    l.cropW = 0.5f;
    l.cropY = -0.3f;
    l.cropH = 2;
    l.inputQuarterTurns = 5;
    CameraMove move;
    move.kind = CameraMoveKind::orbit;
    move.amount = 0.5f;
    l.deviceMoves = {move};
    l.enter = TransitionKind::flip;
    l.rotationMarkers = {{3.0, 90, 0.0, true}};
    l.censors = {{0, 0, 0.5f, 0.5f, 1, 2}};
    l.touches = {{{{0.5f, 0.1f, 0.1f}}}, {}};

    Lookups lookups;
    const std::vector<DeviceLayerConfig> in = {l};
    const auto out = ffi::to_engine_layers(in, lookups.fn());
    ASSERT_EQ(out.size(), 1u);
    const engine::ExtraDeviceConfig& e = out[0];
    EXPECT_EQ(e.crop_x, 0.5f);
    EXPECT_EQ(e.crop_w, 0.5f);
    EXPECT_EQ(e.crop_y, 0.0f);
    EXPECT_EQ(e.crop_h, 1.0f);
    EXPECT_EQ(e.input_quarter_turns, 1u);
    EXPECT_EQ(e.preset, engine::motion::Preset::Static);  // by name, not by position
    EXPECT_EQ(e.device_color, engine::DeviceColor::jade);
    EXPECT_EQ(e.device_size, engine::DeviceSize::pixelXl);
    EXPECT_EQ(e.model, lookups.model);
    EXPECT_EQ(lookups.asked, std::vector<std::string>{"frame:iphone-18-pro/silver"});
    ASSERT_EQ(e.device_moves.size(), 1u);
    EXPECT_EQ(e.device_moves[0].kind, engine::camera::CameraMoveKind::Orbit);
    EXPECT_EQ(e.enter, engine::transition::TransitionKind::Flip);
    EXPECT_EQ(e.leave, std::nullopt);
    EXPECT_EQ(e.rotation_markers[0], (engine::RotationMarker{3.0, 0.0, 90, true}));
    EXPECT_EQ(e.censors[0], (engine::CensorRegion{0, 0, 0.5f, 0.5f, 1, 2}));
    EXPECT_EQ(e.touches.size(), 2u);
    EXPECT_EQ(e.start, 1);
    EXPECT_EQ(e.scale, 0.8f);
    EXPECT_EQ(e.motion_speed, 2);
}

TEST(DeviceLayerConversion, ScreenOnlyOrEmptyNameGetsNoModel) {
    DeviceLayerConfig screenOnly = baseLayer();
    screenOnly.screenOnly = true;
    DeviceLayerConfig noName = baseLayer();
    noName.deviceModel.clear();
    Lookups lookups;
    const std::vector<DeviceLayerConfig> in = {screenOnly, noName};
    const auto out = ffi::to_engine_layers(in, lookups.fn());
    EXPECT_EQ(out[0].model, nullptr);
    EXPECT_EQ(out[1].model, nullptr);
    EXPECT_EQ(lookups.asked, std::vector<std::string>{""});  // no lookup for the screen-only layer
}

TEST(DeviceLayerConversion, FaceCamAndMotionStartRepairs) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Row {
        FaceCamLayout cam;
        bool kept;
        float ringWidth;
    };
    const Row rows[] = {
        {{0.8f, 0.8f, 0.2f, true, {1, 0, 0}, 0.05f}, true, 0.05f},
        {{nan, 0.8f, 0.2f, false, {}, 0.05f}, false, 0},
        {{0.8f, 0.8f, inf, false, {}, 0.05f}, false, 0},
        {{0.8f, 0.8f, 0.2f, false, {}, inf}, true, 0},
    };
    Lookups lookups;
    for (const Row& row : rows) {
        DeviceLayerConfig l = baseLayer();
        l.faceCam = row.cam;
        l.motionStart = std::numeric_limits<double>::infinity();
        const std::vector<DeviceLayerConfig> in = {l};
        const auto out = ffi::to_engine_layers(in, lookups.fn());
        EXPECT_EQ(out[0].motion_start, std::nullopt);
        EXPECT_EQ(out[0].face_cam.has_value(), row.kept);
        if (row.kept) {
            EXPECT_EQ(out[0].face_cam->ring_width, row.ringWidth);
        }
    }
    DeviceLayerConfig l = baseLayer();
    l.motionStart = 2.5;
    const std::vector<DeviceLayerConfig> in = {l};
    EXPECT_EQ(ffi::to_engine_layers(in, lookups.fn())[0].motion_start, 2.5);
}

TEST(DeviceLayerConversion, EnumThatIsNoCaseIsAFaultNamingTheLayer) {
    std::vector<DeviceLayerConfig> in = {baseLayer(), baseLayer()};
    in[1].deviceSize = static_cast<DeviceSize>(12);
    Lookups lookups;
    try {
        ffi::to_engine_layers(in, lookups.fn());
        FAIL();
    } catch (const ffi::Fault& f) {
        EXPECT_STREQ(f.what(), "devices[1].deviceSize: 12 is not a case of DeviceSize");
    }
}

TEST(DeviceLayerConversion, EmptyListGivesNoLayers) {
    Lookups lookups;
    EXPECT_TRUE(ffi::to_engine_layers({}, lookups.fn()).empty());
}

}  // namespace device_layer_conversion_test
