#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "engine/model/DeviceModel.h"
#include "ffi/DeviceModels.h"

namespace device_models_test {

// The process-wide store over the real builders: frame pictures, built-in
// frames and model files.
TEST(DeviceModels, RegisteredPicturesAndBuiltinFramesBecomeFlatModels) {
    const uint32_t w = 40, h = 80;
    std::vector<uint8_t> rgba(size_t{w} * h * 4, 255);
    const float hole[4] = {4, 4, 32, 72};
    ffi::register_bezel("test-phone", w, h, rgba, hole, 6);
    EXPECT_TRUE(ffi::bezel_registered("test-phone"));
    auto bezel = ffi::device_model("bezel:test-phone");
    ASSERT_NE(bezel, nullptr);
    ASSERT_TRUE(bezel->picture.has_value());
    EXPECT_NEAR(bezel->screen_aspect, 32.0f / 72.0f, 1e-3);

    auto frame = ffi::device_model("frame:iphone-18-pro/silver");
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(ffi::device_model("frame:iphone-18-pro/silver"), frame);  // kept once made
    EXPECT_EQ(ffi::device_model("frame:no-such-phone/silver"), nullptr);
}

TEST(DeviceModels, ModelFilesComeOnlyFromTheFolder) {
    const auto folder = std::filesystem::temp_directory_path() / "trevanta-models-test";
    std::filesystem::create_directories(folder);
    ffi::set_device_model_folder(folder.string());
    EXPECT_EQ(ffi::device_model("missing-phone"), nullptr);
    EXPECT_EQ(ffi::device_model("../escape"), nullptr);
    EXPECT_EQ(ffi::device_model("/etc/passwd"), nullptr);
    std::filesystem::remove_all(folder);
}

}  // namespace device_models_test
