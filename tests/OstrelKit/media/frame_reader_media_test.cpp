#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <limits>

#include "OstrelKit/media/FrameReader.h"
#include "support/MediaFixtures.h"

using namespace ostrel;

using fixtures::numberAt;

namespace {

class FrameReaderTest : public ::testing::Test {
protected:
    // 3 s at 10 frames a second; key frames every 10 frames, each opening
    // with two frames that show before it.
    std::unique_ptr<FrameReader> open(int keyInterval = 10, int bFrames = 2) {
        fixtures::MovieSpec spec;
        spec.frames = 30;
        spec.keyInterval = keyInterval;
        spec.bFrames = bFrames;
        const auto file = dir / "take.mov";
        EXPECT_EQ(fixtures::writeMovie(file, spec), "");
        auto r = FrameReader::open(file);
        EXPECT_TRUE(r.ok()) << r.error().description();
        return r.ok() ? std::move(*r) : nullptr;
    }

    fixtures::MediaFolder dir;
};

}  // namespace

TEST_F(FrameReaderTest, FramesAtTimesInAnyOrder) {
    for (const auto& [keys, bFrames] : {std::pair{10, 2}, std::pair{1, 0}, std::pair{30, 0}}) {
        auto reader = open(keys, bFrames);
        ASSERT_TRUE(reader);
        // A frame starting within a microsecond after the time counts.
        const std::pair<double, int> times[] = {
            {0, 0},     {0.0999, 0},    {0.1 - 1e-7, 1}, {2.05, 20}, {1.95, 19}, {2.1, 21},
            {0.5, 5},   {2.999, 29},    {-3, 0},         {1e12, 29}, {0.99, 9},  {1.0, 10},
            {std::numeric_limits<double>::quiet_NaN(), 0}, {std::numeric_limits<double>::infinity(), 29},
        };
        for (const auto& [t, number] : times) EXPECT_EQ(numberAt(*reader, t), number) << t << " keys " << keys;
    }
}

// A reader's first frame far into the file is decoded from the key frame
// before it, not from the file's start (a paused picture, playing from the
// playhead); near the start, or with no key frame between, it decodes on.
TEST_F(FrameReaderTest, AFirstFrameFarInIsReadFromTheKeyFrameBeforeIt) {
    struct Case {
        int keys, bFrames;
        double at;
        int number;
        bool sought;
    };
    const Case cases[] = {
        {10, 2, 2.05, 20, true}, {10, 2, 2.999, 29, true}, {1, 0, 2.5, 25, true},
        {10, 2, 0.5, 5, false},   // near the start: decoded on
        {30, 0, 2.05, 20, false},  // no key frame after the first
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "keys " << c.keys << ", at " << c.at);
        auto reader = open(c.keys, c.bFrames);
        ASSERT_TRUE(reader);
        EXPECT_EQ(numberAt(*reader, c.at), c.number);
        EXPECT_EQ(reader->seeks() > 0, c.sought);
    }
}

TEST_F(FrameReaderTest, PlayingForwardDecodesEachFrameOnce) {
    auto reader = open();
    ASSERT_TRUE(reader);
    std::shared_ptr<const VideoFrame> last;
    int changes = 0;
    for (int i = 0; i < 90; ++i) {  // 30 output frames a second
        const double t = i / 30.0;
        auto frame = reader->frameAt(t);
        ASSERT_TRUE(frame.ok());
        EXPECT_EQ(fixtures::frameNumber(**frame), int(std::floor(t * 10 + 1e-9))) << t;
        if (*frame != last) ++changes;
        last = *frame;
    }
    EXPECT_EQ(changes, 30);  // a frame asked for again is the same picture
    EXPECT_EQ(reader->seeks(), 0);
    // Far ahead it seeks; just ahead it decodes on.
    EXPECT_EQ(numberAt(*reader, 0.2), 2);
    const int before = reader->seeks();
    EXPECT_EQ(numberAt(*reader, 0.6), 6);
    EXPECT_EQ(reader->seeks(), before);
    EXPECT_EQ(numberAt(*reader, 2.6), 26);
    EXPECT_GT(reader->seeks(), before);
}

TEST_F(FrameReaderTest, FilesWithoutFrames) {
    std::ofstream(dir / "notes.mov") << "not a movie";
    auto garbage = FrameReader::open(dir / "notes.mov");
    ASSERT_FALSE(garbage.ok());
    EXPECT_EQ(garbage.error(), ExportError::reader("cannot open notes.mov"));

    fixtures::MovieSpec soundOnly;
    soundOnly.frames = 0;
    soundOnly.sound = true;
    soundOnly.soundSeconds = 0.5;
    ASSERT_EQ(fixtures::writeMovie(dir / "voice.mov", soundOnly), "");
    auto voice = FrameReader::open(dir / "voice.mov");
    ASSERT_FALSE(voice.ok());
    EXPECT_EQ(voice.error(), ExportError::noVideoTrack());
}
