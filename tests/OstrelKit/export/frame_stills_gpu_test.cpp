// Frame stills of a tiny clip: rendered frames in the order asked, renderers
// kept per size, a contact sheet with its labels, raw recording frames and
// the device's outline.
#include <gtest/gtest.h>

#include "OstrelKit/export/FrameStills.h"
#include "support/GuiApp.h"
#include "support/MediaFixtures.h"

using namespace ostrel;

namespace {

class FrameStillsGpu : public ::testing::Test {
protected:
    void SetUp() override {
        ensureGuiApplication();
        fixtures::MovieSpec spec;
        spec.width = 64;
        spec.height = 128;
        spec.fps = 10;
        spec.frames = 10;  // frame i spells number i
        ASSERT_EQ(fixtures::writeMovie(clip, spec), "");
        ExportOptions options;
        options.preset = OutputPreset::hd1080;
        options.motion = MotionPreset::static_;
        options.style.motionBlur = 0;
        options.cards.intro = false;
        options.cards.outro = false;
        auto made = FrameStills::make(Footage{{FootageClip{clip, 0, 0}}}, options);
        ASSERT_TRUE(made.ok()) << made.error().description();
        stills = std::move(*made);
    }
    fixtures::MediaFolder folder;
    std::filesystem::path clip = folder / "clip.mov";
    std::unique_ptr<FrameStills> stills;
};

}  // namespace

TEST_F(FrameStillsGpu, ImagesComeInTheOrderAskedAndRenderersAreKeptPerSize) {
    auto none = stills->images({}, 160, 90);
    ASSERT_TRUE(none.ok());
    EXPECT_TRUE(none->empty());
    EXPECT_EQ(stills->rendererCount(), 0u);

    auto pictures = stills->images({0.75, 0, 0.75, 50, -1, 1 - 1.0 / 60}, 160, 90);
    ASSERT_TRUE(pictures.ok()) << pictures.error().description();
    ASSERT_EQ(pictures->size(), 6u);
    for (const auto& p : *pictures) {
        EXPECT_EQ(p.width(), 160);
        EXPECT_EQ(p.height(), 90);
    }
    EXPECT_EQ((*pictures)[0], (*pictures)[2]);   // equal times, equal pictures
    EXPECT_NE((*pictures)[0], (*pictures)[1]);   // frame 7 against frame 0
    EXPECT_EQ((*pictures)[1], (*pictures)[4]);   // a negative time is 0
    EXPECT_EQ((*pictures)[3], (*pictures)[5]);   // past the end: the total less 1/60 s
    EXPECT_EQ(stills->rendererCount(), 1u);
    ASSERT_TRUE(stills->images({0.5}, 160, 90).ok());
    EXPECT_EQ(stills->rendererCount(), 1u);
    ASSERT_TRUE(stills->images({0.5}, 96, 54).ok());
    EXPECT_EQ(stills->rendererCount(), 2u);
}

TEST_F(FrameStillsGpu, ContactSheetOfAClip) {
    std::vector<double> seen;
    auto sheet = stills->contactSheet({0.1, 0.4, 0.7, 0.9}, OutputAspect::landscape, 2, 64, [&](double t) {
        seen.push_back(t);
        return "0:0" + std::to_string(int(t * 10));
    });
    ASSERT_TRUE(sheet.ok()) << sheet.error().description();
    auto layout = sheetLayout(4, OutputAspect::landscape, 2, 64);
    EXPECT_EQ(sheet->width(), layout.width);
    EXPECT_EQ(sheet->height(), layout.height);
    EXPECT_EQ(seen, (std::vector<double>{0.1, 0.4, 0.7, 0.9}));
    // The gap keeps the sheet's own colour; the label band holds light text.
    EXPECT_EQ(sheet->pixelColor(2, 2).red(), 28);
    bool text = false;
    const int bandTop = layout.gap + layout.cellHeight;
    for (int y = bandTop; y < bandTop + layout.label; ++y)
        for (int x = layout.gap; x < layout.gap + layout.cellWidth; ++x)
            text = text || sheet->pixelColor(x, y).red() > 120;
    EXPECT_TRUE(text);
    auto png = pngData(*sheet);
    ASSERT_TRUE(png.has_value());
    EXPECT_EQ(std::string(png->begin(), png->begin() + 4), "\x89PNG");
}

TEST_F(FrameStillsGpu, RecordingFramesAndDeviceOutlines) {
    auto frames = stills->recordingFrames({0.25, 0.85}, 64);
    ASSERT_EQ(frames.size(), 2u);
    ASSERT_TRUE(frames[0].has_value());
    EXPECT_EQ(frames[0]->height(), 64);
    EXPECT_EQ(frames[0]->width(), 32);
    auto samples = stills->deviceSamples({0.2, 0.5}, OutputAspect::landscape);
    ASSERT_TRUE(samples.ok()) << samples.error().description();
    ASSERT_EQ(samples->size(), 2u);
    EXPECT_EQ((*samples)[1].time, 0.5);
    EXPECT_EQ((*samples)[0].screen.size(), 4u);
    EXPECT_GT((*samples)[0].bodyBox.width, 0);
    auto point = stills->screenPoint(0.5, 0.5f, 0.5f, OutputAspect::landscape);
    ASSERT_TRUE(point.ok());
    ASSERT_TRUE(point->has_value());
    EXPECT_NEAR((*point)->x, 0.5, 0.1);
    auto off = stills->screenPoint(0.5, 0.01f, 0.01f, OutputAspect::landscape);
    ASSERT_TRUE(off.ok());
    EXPECT_FALSE(off->has_value());
}
