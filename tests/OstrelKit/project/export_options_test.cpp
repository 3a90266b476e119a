#include <gtest/gtest.h>

#include "OstrelKit/project/ExportOptions.h"

using namespace ostrel;

TEST(ExportOptions, Defaults) {
    const ExportOptions expected{
        .preset = OutputPreset::uhd4k,
        .aspect = OutputAspect::landscape,
        .codec = OutputCodec::hevc,
        .tenBit = false,
        .touches = TouchSet{},
        .audio = AudioSettings{},
        .titles = {},
        .callouts = {},
        .captions = CaptionTrack{},
        .cards = CardSettings{},
        .edits = std::nullopt,
        .cameraShots = {},
        .crop = {0, 0, 0, 0},
        .censors = {},
        .fps = 60,
        .motion = MotionPreset::tiltSlide,
        .background = BackgroundChoice::Auto{},
        .environment = std::nullopt,
        .style = defaultStyle(),
        .maxSeconds = std::nullopt,
        .start = 0,
        .end = std::nullopt,
        .kind = std::nullopt,
        .stillTime = std::nullopt,
        .gifFPS = 20,
        .gifWidth = 800,
        .gifMaxBytes = 15000000,
        .stillDuration = 6.0,
        .primaryPlacement = {0, 0, 0, 1},
        .rotationMarkers = {},
        .foldMarkers = {},
        .outerVideo = std::nullopt,
        .outerVideoOffset = 0,
        .primaryVisibleEnd = std::nullopt,
        .extraTracks = {},
        .scene = std::nullopt,
    };
    EXPECT_EQ(ExportOptions{}, expected);
}

TEST(ExportOptions, AFreshOneAsksForA4kHevcMovie) {
    ExportOptions o;
    EXPECT_EQ(size(o.aspect, o.preset), (PixelSize{3840, 2160}));
    EXPECT_EQ(o.codec, OutputCodec::hevc);
    EXPECT_EQ(o.fps, 60);
    EXPECT_EQ(o.motion, MotionPreset::tiltSlide);
    EXPECT_TRUE(o.background.is<BackgroundChoice::Auto>());
    EXPECT_EQ(o.style, defaultStyle());
}

TEST(ExportOptions, KindFollowsTheFileUnlessGiven) {
    ExportOptions o;
    EXPECT_EQ(o.kindFor("/out/demo.gif"), OutputKind::gif);
    EXPECT_EQ(o.kindFor("/out/demo.PNG"), OutputKind::png);
    EXPECT_EQ(o.kindFor("/out/demo.webm"), OutputKind::mp4);
    EXPECT_EQ(o.kindFor("/out/demo"), OutputKind::mp4);
    o.kind = OutputKind::png;
    EXPECT_EQ(o.kindFor("/out/demo.gif"), OutputKind::png);
}

TEST(ExportOptions, CopiesAreIndependent) {
    ExportOptions a;
    a.titles.push_back(Title{});
    ExportOptions b = a;
    b.titles[0].text = "Changed";
    b.style.glow = 0.5f;
    EXPECT_EQ(a.titles[0].text, "Your headline");
    EXPECT_EQ(a.style, defaultStyle());
    EXPECT_NE(a, b);
}
