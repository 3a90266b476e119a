#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <unordered_set>
#include <vector>

#include "OstrelBindings/RenderError.h"
#include "ffi/DebugText.h"
#include "ffi/RenderErrors.h"

namespace render_errors_test {

using ostrel::RenderError;
namespace errors = ffi::errors;

namespace {

constexpr uint32_t fourcc(char a, char b, char c, char d) {
    return uint32_t(uint8_t(a)) << 24 | uint32_t(uint8_t(b)) << 16 | uint32_t(uint8_t(c)) << 8 |
           uint32_t(uint8_t(d));
}

}  // namespace

TEST(RenderErrors, EveryTextOfTheInterface) {
    const std::vector<float> crop3 = {0, 0, 1};
    struct Row {
        RenderError error;
        RenderError::Case kind;
        std::string message;
    };
    const Row rows[] = {
        {errors::background_size_mismatch(), RenderError::Case::InvalidSurface,
         "background image size mismatch"},
        {errors::no_gpu_adapter("none found"), RenderError::Case::Gpu,
         "no Metal GPU adapter: none found"},
        {errors::gpu_device_refused("out of memory"), RenderError::Case::Gpu,
         "could not open GPU device: out of memory"},
        {errors::null_surface(), RenderError::Case::InvalidSurface, "null IOSurface"},
        {errors::pixel_format(fourcc('y', '4', '2', '0')), RenderError::Case::InvalidSurface,
         "pixel format 0x79343230, expected BGRA (or RGhA output)"},
        {errors::pixel_format(0x20), RenderError::Case::InvalidSurface,
         "pixel format 0x20, expected BGRA (or RGhA output)"},
        {errors::output_format_mismatch(), RenderError::Case::InvalidSurface,
         "output surface format does not match the renderer's ten_bit setting"},
        {errors::texture_refused(), RenderError::Case::InvalidSurface,
         "Metal could not create a texture for this IOSurface"},
        {errors::not_gpu_device(), RenderError::Case::Gpu, "not a Metal device"},
        {errors::output_size(1280, 720, 1920, 1080), RenderError::Case::InvalidSurface,
         "output is 1280x720, expected 1920x1080"},
        {errors::view_count(3), RenderError::Case::InvalidInput,
         "the view has 3 numbers, expected 4 (x, y, width, height)"},
        {errors::screen_corner_count(6), RenderError::Case::InvalidInput,
         "a screen has 6 corner numbers, expected 8"},
        {errors::screen_crop(crop3), RenderError::Case::InvalidInput,
         "a screen's crop is [0.0, 0.0, 1.0], expected x, y, width, height"},
        {errors::environment_file("/tmp/a.hdr: not a Radiance HDR file"),
         RenderError::Case::InvalidSurface, "/tmp/a.hdr: not a Radiance HDR file"},
        {errors::environment_picture_size(), RenderError::Case::InvalidSurface,
         "the picture's size doesn't match its pixels"},
        {errors::bezel_hole_count("phone", 3), RenderError::Case::InvalidInput,
         "bezel phone: hole needs 4 numbers, got 3"},
        {errors::bezel_refused("bezel picture: 2\u00d72 with 15 bytes"),
         RenderError::Case::InvalidInput, "bezel picture: 2\u00d72 with 15 bytes"},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(row.error.kind(), row.kind) << row.message;
        EXPECT_EQ(row.error.message(), row.message);
    }
}

TEST(RenderErrors, DescriptionIsTheValuesDebugRendering) {
    EXPECT_EQ(errors::not_gpu_device().description(),
              "OstrelBindings.RenderError.Gpu(message: \"not a Metal device\")");
    EXPECT_STREQ(errors::null_surface().what(),
                 "OstrelBindings.RenderError.InvalidSurface(message: \"null IOSurface\")");
    EXPECT_EQ(errors::environment_picture_size().description(),
              "OstrelBindings.RenderError.InvalidSurface(message: "
              "\"the picture\\'s size doesn\\'t match its pixels\")");
    EXPECT_EQ(RenderError::invalidInput("a \"b\"\\\n\t\x01").description(),
              "OstrelBindings.RenderError.InvalidInput(message: \"a \\\"b\\\"\\\\\\n\\t\\u{01}\")");
}

TEST(RenderErrors, EqualByCaseAndMessage) {
    EXPECT_EQ(RenderError::gpu("x"), RenderError::gpu("x"));
    EXPECT_NE(RenderError::gpu("x"), RenderError::invalidInput("x"));
    EXPECT_NE(RenderError::gpu("x"), RenderError::gpu("y"));
    std::unordered_set<RenderError> set = {RenderError::gpu("x"), RenderError::gpu("x"),
                                           RenderError::invalidSurface("x")};
    EXPECT_EQ(set.size(), 2u);
    EXPECT_EQ(static_cast<int>(RenderError::Case::Gpu), 1);
    EXPECT_EQ(static_cast<int>(RenderError::Case::InvalidInput), 3);
}

TEST(DebugText, NumbersAsTheEngineQuotesThem) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Row {
        float v;
        const char* text;
    };
    const Row rows[] = {
        {0, "0.0"},       {12, "12.0"},    {-3, "-3.0"},  {0.5f, "0.5"},   {0.1f, "0.1"},
        {1.5e-5f, "1.5e-5"}, {1e16f, "1e16"}, {0.0001f, "0.0001"}, {nan, "NaN"}, {-inf, "-inf"},
    };
    for (const Row& r : rows) EXPECT_EQ(ffi::debug_float(r.v), r.text);
    const std::vector<float> list = {1, 2.25f};
    EXPECT_EQ(ffi::debug_list(list), "[1.0, 2.25]");
    EXPECT_EQ(ffi::debug_list({}), "[]");
}

}  // namespace render_errors_test
