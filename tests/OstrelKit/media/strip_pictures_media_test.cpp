// Filmstrip pictures come out of the decoder at the size they are shown:
// no larger picture is ever converted, a stretch holding a key frame decodes
// that frame alone, and any other shows the frame at its middle.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "OstrelKit/media/MediaInput.h"
#include "OstrelKit/media/StripPictures.h"
#include "support/MediaFixtures.h"

using namespace ostrel;

namespace {

// 4 s at 10 frames a second, tall; frames in order, a key frame every half
// second, unless `bFrames` are stored out of order (the encoder then places
// its key frames itself).
fixtures::MovieSpec tallMovie(int bFrames = 0) {
    fixtures::MovieSpec spec;
    spec.width = 320;
    spec.height = 640;
    spec.frames = 40;
    spec.keyInterval = 5;
    spec.bFrames = bFrames;
    return spec;
}

std::vector<int> stripNumbers(const std::vector<std::shared_ptr<const VideoFrame>>& strip) {
    std::vector<int> out;
    for (const auto& picture : strip) out.push_back(picture ? fixtures::frameNumber(*picture) : -1);
    return out;
}

}  // namespace

TEST(StripPictures, NoPictureLargerThanItsShownSizeIsMade) {
    fixtures::MediaFolder folder;
    struct Case {
        std::string name;
        int bFrames;
        int count;
        std::optional<DisplayMatrix> transform;
        int width, height;            // each picture, upright
        std::vector<int> shown;       // the frame each picture shows
        std::optional<int> decoded;   // frames decoded in all, when it is known
    };
    const std::vector<Case> cases = {
        // Every stretch of half a second begins with a key frame: each
        // picture decodes that frame and nothing else.
        {"keys", 0, 8, std::nullopt, 60, 120, {0, 5, 10, 15, 20, 25, 30, 35}, 8},
        // Key frames where the encoder put them (the first dated before 0 by
        // the index), one in each stretch.
        {"keys out of order", 2, 8, std::nullopt, 60, 120, {0, 6, 12, 15, 21, 27, 30, 36}, 8},
        // Stretches of a fifth of a second: the middle's frame, read on from
        // the stretch before, or read from the key frame before it; a key frame
        // between a stretch's start and its middle when no read is under way
        // there. Every frame is decoded about once.
        {"middles", 0, 20, std::nullopt, 60, 120,
         {0, 3, 5, 7, 9, 11, 13, 15, 17, 19, 21, 23, 25, 27, 29, 31, 33, 35, 37, 39}, std::nullopt},
        // Stored sideways: made within the box turned, then turned upright.
        {"turned", 0, 8, fixtures::matrix(0, 1, -1, 0), 120, 60, {0, 5, 10, 15, 20, 25, 30, 35}, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fixtures::MovieSpec spec = tallMovie(c.bFrames);
        spec.transform = c.transform;
        const auto file = folder / ("clip" + std::to_string(&c - cases.data()) + ".mov");
        ASSERT_EQ(fixtures::writeMovie(file, spec), "");
        auto media = MediaInput::load(file, MediaInput::defaultStillDuration);
        ASSERT_TRUE(media) << media.error().description();

        StripStats stats;
        const auto strip = stripPictures(*media, c.count, 120, 120, &stats);
        ASSERT_EQ(strip.size(), size_t(c.count));
        for (const auto& picture : strip) {
            EXPECT_EQ(picture->width(), c.width);
            EXPECT_EQ(picture->height(), c.height);
        }
        EXPECT_EQ(stripNumbers(strip), c.shown);
        // Stored 320 x 640: nothing converted beyond the picture's own size.
        const int storedWidth = c.transform ? c.height : c.width, storedHeight = c.transform ? c.width : c.height;
        EXPECT_LE(stats.largestWidth, storedWidth);
        EXPECT_LE(stats.largestHeight, storedHeight);
        if (c.decoded) {
            EXPECT_EQ(stats.framesDecoded, *c.decoded);
        }
        EXPECT_LE(stats.framesDecoded, spec.frames + 4);
    }
}

TEST(StripPictures, FollowTheCutOfAnEditedRecording) {
    fixtures::MediaFolder folder;
    const auto file = folder / "clip.mov";
    ASSERT_EQ(fixtures::writeMovie(file, tallMovie()), "");
    EditList edits;
    edits.segments = {EditSegment::make(2.0, 3.0), EditSegment::make(0.5, 1.5)};
    auto media = MediaInput::load(file, MediaInput::defaultStillDuration, edits);
    ASSERT_TRUE(media) << media.error().description();

    StripStats stats;
    const auto strip = stripPictures(*media, 4, 120, 120, &stats);
    // Half a second each: the key frames at 2, 2.5, then 0.5 and 1 s of the recording.
    EXPECT_EQ(stripNumbers(strip), (std::vector<int>{20, 25, 5, 10}));
    EXPECT_EQ(stats.framesDecoded, 4);
}

TEST(StripPictures, APictureStandsInForEveryStretch) {
    fixtures::MediaFolder folder;
    const auto file = folder / "still.png";
    ASSERT_EQ(fixtures::writePicture(file, 300, 200, 7), "");
    auto media = MediaInput::load(file, 3);
    ASSERT_TRUE(media) << media.error().description();
    const auto strip = stripPictures(*media, 3, 120, 120);
    ASSERT_EQ(strip.size(), 3u);
    EXPECT_EQ(strip[0]->width(), 120);
    EXPECT_EQ(strip[0]->height(), 80);
    EXPECT_EQ(stripNumbers(strip), (std::vector<int>{7, 7, 7}));
}
