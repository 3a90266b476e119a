// The output size and the file-size estimate shown before an export.
#include <gtest/gtest.h>

#include "../../model/ModelTestKit.h"
#include "NimbaloApp/editing/exports/ExportPresets.h"

namespace nimbalo {
namespace {

using test::ModelRig;

// What a dithered GIF frame's pixel weighs, as the estimate takes it.
constexpr double kGif = 0.41;

TEST(OutputEstimate, EstimatesEachKindFromSizeLengthAndFormat) {
    using namespace ostrel;
    struct Case {
        const char* name;
        OutputKind kind;
        OutputAspect aspect;
        OutputPreset quality;
        OutputCodec codec;
        int64_t fps;
        int64_t gifWidth;
        double seconds;
        PixelSize size;
        double bytes;
    };
    const std::vector<Case> table{
        {"HEVC 1080p60, 10 s", OutputKind::mp4, OutputAspect::landscape, OutputPreset::hd1080, OutputCodec::hevc, 60,
         800, 10, {1920, 1080}, 12'441'600},
        {"H.264 4K30, 10 s", OutputKind::mp4, OutputAspect::landscape, OutputPreset::uhd4k, OutputCodec::h264, 30, 800,
         10, {3840, 2160}, 0.14 * (3840.0 * 2160 * 30) * 0.125 * 10},
        // Over 15 MB at 640 x 360, so the writer's next pass, 480 x 270, is the file.
        {"landscape GIF 640 wide, 10 s", OutputKind::gif, OutputAspect::landscape, OutputPreset::uhd4k,
         OutputCodec::hevc, 60, 640, 10, {640, 360}, 480.0 * 270 * 200 * kGif},
        {"landscape GIF 640 wide, 5 s", OutputKind::gif, OutputAspect::landscape, OutputPreset::uhd4k,
         OutputCodec::hevc, 60, 640, 5, {640, 360}, 640.0 * 360 * 100 * kGif},
        // 1920, 1440, 1080, then 810 x 456 stays whatever its size.
        {"a long GIF narrows three times at most", OutputKind::gif, OutputAspect::landscape, OutputPreset::uhd4k,
         OutputCodec::hevc, 60, 1920, 600, {1920, 1080}, 810.0 * 456 * 12000 * kGif},
        {"a GIF never wider than the 1080-line frame", OutputKind::gif, OutputAspect::landscape, OutputPreset::uhd4k,
         OutputCodec::hevc, 60, 4000, 0.5, {1920, 1080}, 1920.0 * 1080 * 10 * kGif},
        {"portrait GIF 500 wide rounds to an even height", OutputKind::gif, OutputAspect::portrait,
         OutputPreset::hd1080, OutputCodec::hevc, 60, 500, 1, {500, 888}, 500.0 * 888 * 20 * kGif},
        {"portrait GIF 540 wide", OutputKind::gif, OutputAspect::portrait, OutputPreset::hd1080, OutputCodec::hevc, 60,
         540, 1, {540, 960}, 540.0 * 960 * 20 * kGif},
        {"4K PNG, whatever the length", OutputKind::png, OutputAspect::landscape, OutputPreset::uhd4k,
         OutputCodec::hevc, 60, 800, 99, {3840, 2160}, 3840.0 * 2160 * 0.54},
    };
    for (const Case& c : table) {
        SCOPED_TRACE(c.name);
        ModelRig r;
        r.preview->cardTimingValue = ostrel::CardTiming(c.seconds);
        r.m().setAspect(c.aspect);
        r.f().exports.setOutputKind(c.kind);
        r.f().exports.setQuality(c.quality);
        r.f().exports.setCodec(c.codec);
        r.f().exports.setFps(c.fps);
        r.f().exports.setGifWidth(c.gifWidth);
        EXPECT_EQ(r.f().exports.outputSize(), c.size);
        EXPECT_NEAR(r.f().exports.estimatedBytes(), c.bytes, 1e-6 * c.bytes);
    }
}

TEST(OutputEstimate, CardsCountInTheLength) {
    ModelRig r;
    r.f().exports.setQuality(ostrel::OutputPreset::hd1080);
    r.preview->cardTimingValue = ostrel::CardTiming(10);
    const double plain = r.f().exports.estimatedBytes();
    r.preview->cardTimingValue = ostrel::CardTiming(10, 2, 3);
    EXPECT_NEAR(r.f().exports.estimatedBytes() / plain, ostrel::CardTiming(10, 2, 3).total() / 10, 1e-9);
}

TEST(OutputEstimate, ADestinationGifUsesTwentyFramesAndTheWritersSizes) {
    ModelRig r;
    r.preview->cardTimingValue = ostrel::CardTiming(10);
    r.f().exports.setGifFPS(5);  // the window's rate plays no part
    ExportPresetSpec gif;
    gif.kind = ostrel::OutputKind::gif;
    gif.aspect = ostrel::OutputAspect::portrait;
    gif.quality = ostrel::OutputPreset::uhd4k;
    gif.gifWidth = 500;
    // The 1080-line shape is 1080 x 1920: 500 wide, 888 high, whatever the preset's quality.
    r.preview->cardTimingValue = ostrel::CardTiming(1);
    EXPECT_NEAR(r.f().exports.estimatedBytes(gif), 500.0 * 888 * 20 * kGif, 1e-6);
    EXPECT_EQ(r.f().exports.estimatedGifWidth(gif), 500);
    // The README's GIF over 15 MB at 800 x 450 is written 600 wide, and says so.
    const ExportPresetSpec& readme = ExportPresetSpec::all()[5];
    r.preview->cardTimingValue = ostrel::CardTiming(5.5);
    EXPECT_EQ(r.f().exports.estimatedGifWidth(readme), 600);
    EXPECT_NEAR(r.f().exports.estimatedBytes(readme), 600.0 * 338 * 110 * kGif, 1e-6);
    r.preview->cardTimingValue = ostrel::CardTiming(3.85);
    EXPECT_EQ(r.f().exports.estimatedGifWidth(readme), 800);
    EXPECT_NEAR(r.f().exports.estimatedBytes(readme), 800.0 * 450 * 77 * kGif, 1e-6);
    r.preview->cardTimingValue = ostrel::CardTiming(10);

    ExportPresetSpec movie;
    movie.codec = ostrel::OutputCodec::hevc;
    movie.fps = 60;
    EXPECT_NEAR(r.f().exports.estimatedBytes(movie), 12'441'600, 1e-3);
    ExportPresetSpec png;
    png.kind = ostrel::OutputKind::png;
    png.quality = ostrel::OutputPreset::uhd4k;
    EXPECT_NEAR(r.f().exports.estimatedBytes(png), 3840.0 * 2160 * 0.54, 1e-3);
}

}  // namespace
}  // namespace nimbalo
