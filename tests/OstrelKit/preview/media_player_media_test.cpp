// The preview player's pictures opened ahead on a worker: the first frame
// asked for comes from them when it lies just after their start, and from a
// reader opened where it is asked otherwise; either way the frame is the one
// at that time.
#include <gtest/gtest.h>

#include "OstrelKit/preview/MediaPlayer.h"
#include "support/MediaFixtures.h"
#include "support/VirtualScheduler.h"

using namespace ostrel;

TEST(MediaPlayerStart, TheFirstFrameIsTheOneAskedForWhereverThePicturesWereOpened) {
    fixtures::MediaFolder folder;
    const auto file = folder / "clip.mov";
    ASSERT_EQ(fixtures::writeMovie(file, {}), "");  // 2 s, 10 frames a second
    auto media = MediaInput::load(file, MediaInput::defaultStillDuration);
    ASSERT_TRUE(media.ok()) << media.error().description();

    struct Case {
        double openedAt, asked;
        int frame;
    };
    const std::vector<Case> cases = {
        {0, 0, 0},        // just where they were opened
        {0, 0.55, 5},     // a little later: read on from there
        {0, 1.55, 15},    // beyond their reach: a reader opened there
        {1.0, 0.35, 3},   // before them: a reader opened there
        {1.0, 1.25, 12},  // after them, within reach
        {5.0, 1.95, 19},  // opened past the end: its last frame, then back
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "opened at " << c.openedAt << ", asked " << c.asked);
        fakes::VirtualScheduler clock;
        PlayerStart start = MediaPlayer::openPictures(*media, c.openedAt);
        ASSERT_NE(start.pictures, nullptr);
        MediaPlayer player(clock, *media, AudioMix{}, media->duration, nullptr, std::move(start));
        const auto frame = player.newFrame(c.asked);
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(fixtures::frameNumber(*frame), c.frame);
    }
    EXPECT_EQ(MediaPlayer::openPictures(*media, 0).at, 0);
    EXPECT_EQ(MediaPlayer::openPictures(*media, 5).at, media->duration);
}

// Paused reads in a row, as frame steps and seeks ask them: each is the frame
// at its time, whether read on from the one before or opened anew.
TEST(MediaPlayerPaused, EachReadIsTheFrameAtItsTimeReadOnOrOpenedAnew) {
    fixtures::MediaFolder folder;
    const auto file = folder / "clip.mov";
    ASSERT_EQ(fixtures::writeMovie(file, {}), "");  // 2 s, 10 frames a second, a key frame a second
    auto media = MediaInput::load(file, MediaInput::defaultStillDuration);
    ASSERT_TRUE(media.ok()) << media.error().description();
    fakes::VirtualScheduler clock;
    MediaPlayer player(clock, *media, AudioMix{}, media->duration, nullptr, MediaPlayer::openPictures(*media, 0));
    struct Ask {
        double at;
        int frame;
    };
    const std::vector<Ask> asks = {
        {0.35, 3}, {0.45, 4},  // a step on
        {0.45, 4},             // the same again
        {0.25, 2},             // back
        {0.95, 9}, {1.05, 10}, {1.15, 11},  // on across a key frame
        {1.85, 18},            // far on
        {1.97, 19},            // the last frame
        {0.05, 0},
    };
    for (const Ask& a : asks) {
        SCOPED_TRACE(testing::Message() << "asked " << a.at);
        const SurfaceResult frame = player.frameReader(a.at)();
        ASSERT_TRUE(frame.ok()) << frame.error().description();
        EXPECT_EQ(fixtures::frameNumber(**frame), a.frame);
    }
}
