// Where an audio clip's bar lies and what it shows: the thinnest bar, the
// drag's shifts, the name from 72 points, the fades and the beat ticks.
#include <gtest/gtest.h>

#include "NimbaloApp/timeline/AudioBarLayout.h"

namespace nimbalo {
namespace audio_bar_layout_test {

using ostrel::AudioClip;
using ostrel::AudioLane;

// 100 points a second.
const TimelineScale kScale = TimelineScale::make(10, 1000);

AudioClip clip(double start, bool loop = false) {
    auto c = AudioClip::make("/music/Theme.m4a", AudioLane::music, start);
    c.loop = loop;
    return c;
}

TEST(AudioBarGeometry, ABarSitsAtItsStartAfterTheTrimAndIsNeverThinnerThanSixPoints) {
    const auto g = audiobar::geometry(kScale, clip(2), 3, 1.5);
    EXPECT_EQ(g.left, 350);
    EXPECT_EQ(g.width, 300);
    EXPECT_EQ(g.shown, 3);
    EXPECT_EQ(audiobar::geometry(kScale, clip(2), 0.05, 0).width, 6);  // 5 points of clip
    EXPECT_EQ(audiobar::geometry(kScale, clip(2), 0.02, 0).width, 6);
    EXPECT_DOUBLE_EQ(audiobar::geometry(kScale, clip(2), 0.07, 0).width, 7);
}

TEST(AudioBarGeometry, DragsShiftTheEdgesFromTheClipsOwnValues) {
    // A move shifts the whole bar; a front trim its left edge, shortening
    // it; an end trim its length.
    audiobar::Drag move{0.5, {}, {}};
    EXPECT_EQ(audiobar::geometry(kScale, clip(2), 3, 0, move).left, 250);
    EXPECT_EQ(audiobar::geometry(kScale, clip(2), 3, 0, move).width, 300);
    audiobar::Drag lead{{}, 1, {}};
    EXPECT_EQ(audiobar::geometry(kScale, clip(2), 3, 0, lead).left, 300);
    EXPECT_EQ(audiobar::geometry(kScale, clip(2), 3, 0, lead).width, 200);
    audiobar::Drag tail{{}, {}, -1};
    EXPECT_EQ(audiobar::geometry(kScale, clip(2), 3, 0, tail).width, 200);
    // The shown length never goes under 0.05 s.
    audiobar::Drag gone{{}, {}, -10};
    EXPECT_EQ(audiobar::geometry(kScale, clip(2), 3, 0, gone).shown, 0.05);
    EXPECT_FALSE(audiobar::Drag{}.any());
    EXPECT_TRUE(tail.any());
}

TEST(AudioBarGeometry, TheWaveformStartsLaterInTheFileByTheFrontTrimAtTheClipsSpeed) {
    auto c = clip(2);
    c.sourceIn = 1;
    c.speed = 2;
    EXPECT_EQ(audiobar::waveformFrom(c, {}), 1);
    EXPECT_EQ(audiobar::waveformFrom(c, {{}, 0.5, {}}), 2);
    c.speed = 10;  // played at 4
    EXPECT_EQ(audiobar::waveformFrom(c, {{}, 0.5, {}}), 3);
    c.speed = NAN;  // played at 1
    EXPECT_EQ(audiobar::waveformFrom(c, {{}, 0.5, {}}), 1.5);
}

TEST(AudioBarName, ShowsFromSeventyTwoPointsAndMarksALoop) {
    EXPECT_EQ(audiobar::name(clip(0), 71.9), std::nullopt);
    EXPECT_EQ(audiobar::name(clip(0), 72), "Theme");
    EXPECT_EQ(audiobar::name(clip(0, true), 72), "Theme \u21bb");
    auto dotted = AudioClip::make("/music/Theme.final.wav", AudioLane::effects, 0);
    EXPECT_EQ(audiobar::name(dotted, 200), "Theme.final");
}

TEST(AudioBarFades, AFadeLongerThanTheClipCoversTheBarOnly) {
    EXPECT_EQ(audiobar::fadeWidth(kScale, 0.5, 300), 50);
    EXPECT_EQ(audiobar::fadeWidth(kScale, 10, 300), 300);
    EXPECT_EQ(audiobar::fadeWidth(kScale, 10, 6), 6);
}

TEST(AudioBarTicks, ABeatOnABarsMillisecondStandsFullHeight) {
    // Beats on the clip's own time line; the clip starts at 1 s.
    const std::vector<double> beats{1.0, 1.5004, 2.0004, 2.5006};
    const std::vector<double> bars{1.0, 2.0, 2.5};
    const auto ticks = audiobar::ticks(kScale, 1, beats, bars);
    ASSERT_EQ(ticks.size(), 4u);
    EXPECT_EQ(ticks[0], (audiobar::Tick{-0.5, true}));
    EXPECT_FALSE(ticks[1].bar);
    EXPECT_TRUE(ticks[2].bar);   // 2000.4 ms rounds to bar 2000
    EXPECT_FALSE(ticks[3].bar);  // 2500.6 ms rounds to 2501
    EXPECT_NEAR(ticks[1].x, 50.04 - 0.5, 1e-9);
    EXPECT_EQ(audiobar::millisecondKey(0.0025), 3);  // halves away from zero
    EXPECT_EQ(audiobar::millisecondKey(-0.0025), -3);
    EXPECT_TRUE(audiobar::ticks(kScale, 0, {}, bars).empty());
}

}  // namespace audio_bar_layout_test
}  // namespace nimbalo
