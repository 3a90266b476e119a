// A window's preview as the window goes out of sight and comes back: what
// it tells the preview, in order, for a playing and a paused preview.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "NimbaloApp/views/PreviewSight.h"
#include "support/FakePreview.h"

namespace nimbalo {
namespace preview_sight_test {

using Log = std::vector<std::string>;

TEST(PreviewSight, CoveredPausesWithoutDrawingAndUncoveredAsksForTheFrameAtOnce) {
    struct Case {
        bool playing;
        Log covered, uncovered;
    };
    const Case cases[] = {
        {true, {"unseen", "pause"}, {"play", "seen"}},
        {false, {"unseen"}, {"seen"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.playing ? "playing" : "paused");
        fakes::FakePreview preview;
        preview.playing = c.playing;
        PreviewSight sight(preview);
        sight.changed(false);
        EXPECT_EQ(preview.log, c.covered);
        sight.changed(false);  // another report of the same: nothing more
        EXPECT_EQ(preview.log, c.covered);
        preview.log.clear();
        sight.changed(true);
        EXPECT_EQ(preview.log, c.uncovered);
        sight.changed(true);
        EXPECT_EQ(preview.log, c.uncovered);
    }
}

TEST(PreviewSight, APreviewPausedByTheUserStaysPausedWhenSeenAgain) {
    fakes::FakePreview preview;
    preview.playing = true;
    PreviewSight sight(preview);
    sight.changed(false);
    sight.changed(true);
    preview.pause();  // the user pauses it
    preview.log.clear();
    sight.changed(false);
    sight.changed(true);
    EXPECT_EQ(preview.log, (Log{"unseen", "seen"}));
}

}  // namespace preview_sight_test
}  // namespace nimbalo
