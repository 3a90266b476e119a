// The size each destination card promises against the file its export
// writes: every preset exported for a second of a phone-screen recording
// with moving rows on the software renderer; every estimate, a movie's too
// (its encoder keeps to its rate over any second), within a quarter of the
// file. The figures print for the notes.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>

#include "ExportTestKit.h"
#include "NimbaloApp/editing/exports/ExportPresets.h"
#include "OstrelKit/media/FFmpeg.h"
#include "support/EventPump.h"
#include "support/GuiApp.h"

namespace nimbalo {
namespace {

using test::ExportRig;

// A screen of rows that scroll up, a bar that fills and a blinking caret, as
// an app being used: changes every frame, flat colours in between.
void paintScreen(int i, uint8_t* rgb, int stride, int width, int height) {
    const int scroll = i * 6;
    for (int y = 0; y < height; ++y) {
        uint8_t* row = rgb + ptrdiff_t(y) * stride;
        const int band = (y + scroll) / 48;
        const bool text = (y + scroll) % 48 > 14 && (y + scroll) % 48 < 26;
        for (int x = 0; x < width; ++x) {
            uint8_t r = 246, g = 246, b = 248;
            if (y < 90) r = 30, g = 110, b = 230;  // the bar at the top
            else if (text && x > 24 && x < 24 + (band * 37) % (width - 60) + 40 && (x / 7) % 5 != 4)
                r = g = b = uint8_t(40 + (band * 29) % 60);  // words
            else if ((y + scroll) % 48 == 47) r = g = b = 220;  // separators
            if (y > height - 60 && x < (i * 11) % width) r = 60, g = 200, b = 120;
            row[3 * x] = r, row[3 * x + 1] = g, row[3 * x + 2] = b;
        }
    }
}

class ExportEstimateGpu : public ::testing::Test {
protected:
    void SetUp() override {
        ensureGuiApplication();
        av_log_set_level(AV_LOG_ERROR);
        fixtures::MovieSpec spec;
        spec.width = 390;
        spec.height = 844;
        spec.fps = 30;
        spec.frames = 60;
        spec.keyInterval = 30;
        spec.paint = [&spec](int i, uint8_t* rgb, int stride) { paintScreen(i, rgb, stride, spec.width, spec.height); };
        ASSERT_EQ(fixtures::writeMovie(clip, spec), "");
        rig.m().setFootage(ostrel::Footage::single(clip, 2));
        rig.exportForReal();
    }

    bool pumpUntil(const std::function<bool()>& done) {
        return fakes::pumpUntil(done, std::chrono::seconds(1200), [this] { rig.turn(); });
    }

    ExportRig rig;
    std::filesystem::path clip = rig.folder / "Calculator.mov";
};

TEST_F(ExportEstimateGpu, EveryPresetsEstimateIsWithinAQuarterOfItsFile) {
    Exports& ex = rig.ex();
    ex.setExportMode(ExportMode::batch);
    constexpr double kSeconds = 1.0;
    rig.lengthIs(kSeconds);
    for (const ExportPresetSpec& preset : ExportPresetSpec::all()) {
        if (preset.id == "app-store") continue;  // only 15 to 30 s long, so not exported here
        SCOPED_TRACE(preset.name);
        ex.setBatchPresets({preset.id});
        const double estimate = ex.estimatedBytes(preset);
        ex.startExport();
        ASSERT_TRUE(pumpUntil([&] { return !std::holds_alternative<ExportState::Running>(ex.exportState().value); }));
        ASSERT_TRUE(std::holds_alternative<ExportState::Done>(ex.exportState().value))
            << std::get<ExportState::Failed>(ex.exportState().value).message;
        ASSERT_EQ(ex.exportedFiles().size(), 1u);
        const double bytes = double(std::filesystem::file_size(ex.exportedFiles()[0]));
        std::printf("%-20s estimate %10.0f  file %10.0f  ratio %.2f  %s\n", preset.name.c_str(), estimate, bytes,
                    estimate / bytes, ex.exportedFiles()[0].filename().c_str());
        EXPECT_NEAR(estimate, bytes, 0.25 * bytes);
    }
}

}  // namespace
}  // namespace nimbalo
