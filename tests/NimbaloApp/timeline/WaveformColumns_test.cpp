// The waveform's columns and the blade's time: the pitch, the empty cases,
// the midline past the peaks and the loop's wrap.
#include <gtest/gtest.h>

#include <cmath>

#include "NimbaloApp/timeline/BladeTime.h"
#include "NimbaloApp/timeline/WaveformColumns.h"

namespace nimbalo {
namespace waveform_columns_test {

// Peak i is i / count, so a column's height tells which peak it drew.
std::vector<float> ramp(size_t count) {
    std::vector<float> p(count);
    for (size_t i = 0; i < count; ++i) p[i] = float(i) / float(count);
    return p;
}

TEST(WaveformColumns, OneBarOfOneAndAHalfPointsEveryTwoPoints) {
    const auto peaks = std::vector<float>(40, 1.0f);
    const WaveformInput in{&peaks, 0, 1, false, 1, 40};
    const auto cols = waveformColumns(in, 9, 20);
    ASSERT_EQ(cols.size(), 5u);
    for (size_t i = 0; i < cols.size(); ++i) {
        EXPECT_EQ(cols[i].x, 2.0 * double(i));
        EXPECT_EQ(cols[i].top, 0);  // a peak of 1 reaches the full half-height
        EXPECT_EQ(cols[i].height, 20);
    }
    EXPECT_EQ(kWaveformBar, 1.5);
}

TEST(WaveformColumns, DrawsNothingWithoutPeaksTimeOrRoom) {
    const auto peaks = ramp(40);
    const std::vector<float> none;
    struct Case {
        const char* what;
        const std::vector<float>* peaks;
        double seconds;
        double width;
    };
    for (const Case& c : {Case{"no peaks", &none, 1, 100}, Case{"no peak list", nullptr, 1, 100},
                          Case{"zero seconds", &peaks, 0, 100}, Case{"negative seconds", &peaks, -1, 100},
                          Case{"NaN seconds", &peaks, NAN, 100}, Case{"one point wide", &peaks, 1, 1},
                          Case{"half a point wide", &peaks, 1, 0.5}}) {
        const WaveformInput in{c.peaks, 0, c.seconds, false, 1, 40};
        EXPECT_TRUE(waveformColumns(in, c.width, 20).empty()) << c.what;
    }
    EXPECT_EQ(waveformColumns({&peaks, 0, 1, false, 1, 40}, 1.5, 20).size(), 1u);
}

TEST(WaveformColumns, PastThePeaksAndForQuietPeaksAHalfPointLineOnTheMidline) {
    const std::vector<float> peaks{0.0f, 0.5f};  // 0.05 s of peaks
    // 1 s over 100 points: only x = 0 (peak 0) and x = 2 (peak 0.8 → index 0) lie inside.
    const auto cols = waveformColumns({&peaks, 0, 1, false, 0, 40}, 100, 20);
    ASSERT_EQ(cols.size(), 50u);
    EXPECT_EQ(cols[0].top, 9.5);
    EXPECT_EQ(cols[0].height, 1);  // a zero peak still draws a line
    EXPECT_EQ(cols[49].top, 9.5);
    EXPECT_EQ(cols[49].height, 1);
    // One peak a second: x = 2 of 4 points over 2 s draws peak 1.
    const auto inside = waveformColumns({&peaks, 0, 2, false, 0, 1}, 4, 20);
    ASSERT_EQ(inside.size(), 2u);
    EXPECT_EQ(inside[1].top, 5);
    EXPECT_EQ(inside[1].height, 10);
}

TEST(WaveformColumns, ALoopPastTheFilesEndRepeatsFromFromAndNeverGoesBelowIt) {
    const WaveformInput fromHalf{nullptr, 0.5, 2, true, 1, 40};
    // 1.3 s is 0.8 past `from`; the repeated stretch is 0.5 long. The IEEE
    // remainder would give -0.2 and a time before `from`.
    EXPECT_DOUBLE_EQ(waveformTime(fromHalf, 80, 200), 0.8);
    const WaveformInput fromStart{nullptr, 0, 2, true, 1, 40};
    EXPECT_DOUBLE_EQ(waveformTime(fromStart, 180, 200), 0.8);  // remainder: -0.2, a negative index
    EXPECT_DOUBLE_EQ(waveformTime(fromStart, 90, 200), 0.9);   // before the end: untouched

    for (double x = 0; x < 200; x += 2) {
        const double t = waveformTime(fromStart, x, 200);
        EXPECT_GE(t, 0) << x;
        EXPECT_LT(t, 1) << x;
    }
    const auto peaks = ramp(40);
    const auto cols = waveformColumns({&peaks, 0, 2, true, 1, 40}, 200, 20);
    // x = 180 draws the peak of 0.8 s (index 32): half = 10 × 0.8.
    EXPECT_FLOAT_EQ(float(cols[90].height), 16.0f);
}

TEST(WaveformColumns, AFileOfATenthOfASecondOrNoLengthNeverWraps) {
    for (double length : {0.1, 0.0, -1.0}) {
        const WaveformInput in{nullptr, 0, 2, true, length, 40};
        EXPECT_EQ(waveformTime(in, 100, 200), 1) << length;
    }
    const WaveformInput plain{nullptr, 0, 2, false, 1, 40};
    EXPECT_EQ(waveformTime(plain, 180, 200), 1.8);
}

TEST(BladeTime, AClickOutsideTheTimelineCutsAtItsEdges) {
    const auto scale = TimelineScale::make(10, 1000, -2, 12);
    struct Case {
        double x;
        double t;
    };
    for (const Case& c : {Case{500, 5}, Case{0, 0}, Case{-300, -2}, Case{-200, -2}, Case{2000, 12}, Case{1200, 12},
                          Case{1100, 11}, Case{NAN, -2}}) {
        EXPECT_EQ(bladeTime(scale, c.x), c.t) << c.x;
    }
}

}  // namespace waveform_columns_test
}  // namespace nimbalo
