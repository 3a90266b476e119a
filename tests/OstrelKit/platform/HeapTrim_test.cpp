// The heap is trimmed after a quiet spell, and while a preview plays only
// once each stretch of playing, however many frames it shows.
#include <gtest/gtest.h>

#include "OstrelKit/platform/HeapTrim.h"
#include "support/VirtualScheduler.h"

namespace ostrel {
namespace {

class HeapTrimTest : public ::testing::Test {
protected:
    // Frames shown at 30 a second for `seconds`.
    void play(double seconds) {
        for (int i = 0; i < int(seconds * 30 + 0.5); ++i) {
            clock.advance(1.0 / 30);
            trim.played();
        }
    }
    fakes::VirtualScheduler clock{1000};
    InlineWorkers workers;
    HeapTrim trim{clock, workers};
};

TEST_F(HeapTrimTest, TrimsOnceEachStretchOfPlayingAndNotAtAFirstFrameAfterAStop) {
    play(HeapTrim::kPlayingEvery * 3 + 1);
    EXPECT_EQ(trim.trims(), 3u);                 // one each stretch
    clock.advance(HeapTrim::kStopGap + 1);  // stopped: the stop's own trim is the quiet one's
    trim.played();
    EXPECT_EQ(trim.trims(), 3u);
    play(HeapTrim::kPlayingEvery - 0.2);
    EXPECT_EQ(trim.trims(), 3u);
    play(0.4);
    EXPECT_EQ(trim.trims(), 4u);
}

// A loaded machine draws a playing window's frames seconds apart: each still
// counts as playing, so the trims go on.
TEST_F(HeapTrimTest, FramesSlowerThanTheTrimsStillTrimWhilePlaying) {
    for (int i = 0; i < 4; ++i) {
        clock.advance(HeapTrim::kPlayingEvery + 1);
        trim.played();
    }
    EXPECT_EQ(trim.trims(), 3u);  // the first frame starts the count
}

TEST_F(HeapTrimTest, TrimsOnceAQuietSpellAfterTheLastAsk) {
    trim.soon();
    clock.advance(HeapTrim::kQuiet - 0.5);
    trim.soon();  // asked again: the spell starts again
    clock.advance(HeapTrim::kQuiet - 0.5);
    EXPECT_EQ(trim.trims(), 0u);
    clock.advance(0.5);
    EXPECT_EQ(trim.trims(), 1u);
    clock.advance(HeapTrim::kQuiet * 3);
    EXPECT_EQ(trim.trims(), 1u);
}

}  // namespace
}  // namespace ostrel
