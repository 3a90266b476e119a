// The three drags of an audio clip as arithmetic: the move's snapping and
// limits, the front trim's floor at the file's and the video's start, and
// the end trim's ceiling at a plain file's end.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>

#include "NimbaloApp/model/Defaults.h"
#include "NimbaloApp/timeline/AudioMoves.h"

namespace nimbalo {
namespace audio_moves_test {

using ostrel::AudioClip;
using ostrel::AudioLane;
using audiomove::MoveContext;

constexpr double kInf = std::numeric_limits<double>::infinity();

// 10 points a second: 8 points reach 0.8 s.
const TimelineScale kScale = TimelineScale::make(20, 200);

// A video trimmed to 2...12 (10 s out), the playhead at 7 (5 on the clip's time line).
MoveContext context(std::vector<double> taps = {}) { return MoveContext{2, 12, 7, std::move(taps), nullptr}; }

AudioClip clip(double start, double sourceIn = 0, double speed = 1, bool loop = false) {
    auto c = AudioClip::make("/music/Theme.m4a", AudioLane::music, start);
    c.sourceIn = sourceIn;
    c.speed = speed;
    c.loop = loop;
    return c;
}

TEST(AudioMove, StopsAtTheVideosStartAndATenthBeforeItsEnd) {
    struct Case {
        const char* what;
        double start;
        double dx;
        double shift;
    };
    for (const Case& c : {Case{"far left", 3, -1000, -3}, Case{"far right", 3, 1000, 6.9},
                          Case{"free", 3, 20, 2}, Case{"NaN", 3, NAN, -3}}) {
        EXPECT_NEAR(audiomove::snappedMove(kScale, context(), c.start, c.dx), c.shift, 1e-12) << c.what;
    }
    // A video under a tenth of a second pins every clip at 0.
    MoveContext tiny{2, 2.05, 2, {}, nullptr};
    EXPECT_EQ(audiomove::snappedMove(kScale, tiny, 0.5, 30), -0.5);
    EXPECT_EQ(audiomove::snappedMove(kScale, tiny, 0, -30), 0);
}

TEST(AudioMove, LandsExactlyOnATapTheStartOrThePlayheadWithinEightPoints) {
    // Taps count on the scale's time line: 6.3 is 4.3 on the clip's.
    struct Case {
        const char* what;
        double start;
        double dx;
        double lands;
    };
    for (const Case& c : {Case{"tap", 1, 30.5, 4.3}, Case{"start", 1, -3, 0}, Case{"playhead", 1, 44, 5},
                          Case{"out of reach", 1, 20, 3}}) {
        const double shift = audiomove::snappedMove(kScale, context({6.3}), c.start, c.dx);
        EXPECT_EQ(c.start + shift, c.lands) << c.what;
    }
}

TEST(AudioMove, WithSnappingOffLandsWhereThePointerPutsIt) {
    const auto file = std::filesystem::temp_directory_path() /
                      ("audio-moves-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + ".json");
    {
        Defaults settings{file};
        settings.set("timelineSnapping", false);
        auto c = context({6.3});
        c.settings = &settings;
        EXPECT_NEAR(1 + audiomove::snappedMove(kScale, c, 1, 30.5), 4.05, 1e-12);
        EXPECT_NEAR(1 + audiomove::snappedMove(kScale, c, 1, 44), 5.4, 1e-12);
    }
    std::filesystem::remove(file);
}

TEST(AudioTrim, TheFrontLeavesATenthAndStopsAtTheFilesOrTheVideosStart) {
    struct Case {
        const char* what;
        AudioClip clip;
        double dt;
        double shift;
    };
    for (const Case& c : {Case{"far right", clip(4, 1), 100, 2.9}, Case{"file start first", clip(4, 1), -100, -1},
                          Case{"video start first", clip(0.5, 3), -100, -0.5},
                          Case{"at double speed", clip(4, 3, 2), -100, -1.5},
                          Case{"free", clip(4, 1), -0.25, -0.25}}) {
        EXPECT_DOUBLE_EQ(audiomove::leadShift(c.clip, 3, c.dt), c.shift) << c.what;
        AudioClip trimmed = c.clip;
        audiomove::trimFront(trimmed, 3, c.dt);
        EXPECT_DOUBLE_EQ(trimmed.start, c.clip.start + c.shift) << c.what;
        EXPECT_DOUBLE_EQ(trimmed.sourceIn, c.clip.sourceIn + c.shift * c.clip.rate()) << c.what;
        ASSERT_TRUE(trimmed.duration.has_value()) << c.what;
        EXPECT_DOUBLE_EQ(*trimmed.duration, 3 - c.shift) << c.what;
    }
}

TEST(AudioTrim, TheEndOfALoopHasNoLimitAndOfAPlainClipStopsAtTheFilesEnd) {
    EXPECT_EQ(audiomove::maxTrimLength(clip(0, 0, 1, true), 10), kInf);
    EXPECT_EQ(audiomove::maxTrimLength(clip(0), std::nullopt), kInf);
    EXPECT_EQ(audiomove::maxTrimLength(clip(0), 0), kInf);
    EXPECT_EQ(audiomove::maxTrimLength(clip(0, 2), 10), 8);
    EXPECT_EQ(audiomove::maxTrimLength(clip(0, 2, 2), 10), 4);
    EXPECT_EQ(audiomove::maxTrimLength(clip(0, 10, 1), 10), 0.1);

    EXPECT_EQ(audiomove::tailShift(3, 100, 8), 5);
    EXPECT_EQ(audiomove::tailShift(3, 100, kInf), 100);
    EXPECT_DOUBLE_EQ(audiomove::tailShift(3, -100, kInf), -2.9);
    for (double max : {8.0, kInf}) {
        AudioClip c = clip(0);
        audiomove::trimEnd(c, 3, 100, max);
        ASSERT_TRUE(c.duration.has_value());
        EXPECT_EQ(*c.duration, std::min(103.0, max));
        audiomove::trimEnd(c, 3, 0, max);  // an idle trim still leaves the length explicit
        EXPECT_EQ(*c.duration, 3);
    }
}

}  // namespace audio_moves_test
}  // namespace nimbalo
