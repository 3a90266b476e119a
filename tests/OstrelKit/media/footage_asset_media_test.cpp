#include <gtest/gtest.h>

#include "OstrelKit/media/JoinedFrameSource.h"
#include "OstrelKit/media/FootageAsset.h"
#include "support/MediaFixtures.h"

using namespace ostrel;

using fixtures::numberAt;

namespace {

// Movies of 10 frames a second whose frames spell firstNumber + index.
class FootageAsset : public ::testing::Test {
protected:
    std::filesystem::path movie(const std::string& name, int frames, int firstNumber, bool sound = false,
                                std::optional<DisplayMatrix> transform = std::nullopt) {
        fixtures::MovieSpec spec;
        spec.frames = frames;
        spec.firstNumber = firstNumber;
        spec.sound = sound;
        spec.transform = transform;
        const auto file = dir / name;
        EXPECT_EQ(fixtures::writeMovie(file, spec), "");
        return file;
    }
    std::filesystem::path picture(const std::string& name, int number, int width = 64, int height = 128) {
        const auto file = dir / name;
        EXPECT_EQ(fixtures::writePicture(file, width, height, number), "");
        return file;
    }

    fixtures::MediaFolder dir;
};

}  // namespace

TEST_F(FootageAsset, NoClipsIsNoRecording) {
    auto a = asset(Footage{});
    ASSERT_FALSE(a.ok());
    EXPECT_EQ(a.error(), ExportError::reader("no recording"));
    EXPECT_EQ(a.error().description(), "reader: no recording");
}

TEST_F(FootageAsset, OneMovieFromItsStartIsTheFileItself) {
    const auto take = movie("take.mov", 30, 0, true, fixtures::matrix(0, 1, -1, 0));
    // The clip's duration does not cut the file when the file plays itself.
    auto a = asset(Footage{{FootageClip{take, 1.0, 0.0004}}});
    ASSERT_TRUE(a.ok()) << a.error().description();
    EXPECT_EQ(a->video, (std::vector<JoinedPiece>{{take, false, 0, 0, 3.0}}));
    EXPECT_EQ(a->sound, (std::vector<SoundPiece>{{take, 0, 0, 3.0}}));
    EXPECT_EQ(a->videoInfo(), (VideoInfo{2.0f, 1, 3.0}));
    EXPECT_EQ(a->compositionSource(), (CompositionSource{10, 0, 3.0, true}));

    JoinedFrameSource source(*a);
    EXPECT_EQ(numberAt(source, 0), 0);
    EXPECT_EQ(numberAt(source, 2.05), 20);
    EXPECT_EQ(numberAt(source, 99), 29);  // past the end: the last frame
}

TEST_F(FootageAsset, SourceInStartsInsideTheMovie) {
    const auto take = movie("take.mov", 40, 0);
    auto a = asset(Footage{{FootageClip{take, 1.5, 2}}});
    ASSERT_TRUE(a.ok()) << a.error().description();
    EXPECT_EQ(a->video, (std::vector<JoinedPiece>{{take, false, 0, 2, 1.5}}));
    EXPECT_FALSE(a->hasSound());
    EXPECT_EQ(a->duration(), 1.5);
    JoinedFrameSource source(*a);
    EXPECT_EQ(numberAt(source, 0), 20);
    EXPECT_EQ(numberAt(source, 1.0), 30);
    EXPECT_EQ(numberAt(source, 1.5), 34);  // the end shows the clip's last frame
}

TEST_F(FootageAsset, ClipLengthsFollowTheirFiles) {
    const auto take = movie("take.mov", 30, 0);  // 3 s
    struct Case {
        double duration, sourceIn, length;
    };
    const Case cases[] = {
        {0, 1, 2},        // no duration: the rest of the file
        {5, 1, 2},        // longer than the rest: cut to it
        {1.5, 1, 1.5},    // fits
        {2, 4, 0.01},     // the file ends before it begins
        {0, 3, 0.01},
    };
    for (const Case& c : cases) {
        auto a = asset(Footage{{FootageClip{take, c.duration, c.sourceIn}}});
        ASSERT_TRUE(a.ok()) << a.error().description();
        ASSERT_EQ(a->video.size(), 1u);
        EXPECT_NEAR(a->video[0].length, c.length, 1e-12) << c.duration << " from " << c.sourceIn;
        EXPECT_EQ(a->rangeEnd, a->video[0].length);
    }
}

TEST_F(FootageAsset, ClipsJoinEndToEnd) {
    const auto a = movie("a.mov", 20, 0);     // 2 s, frames 0..19
    const auto b = movie("b.mov", 20, 100);   // 2 s, frames 100..119
    auto joined = asset(Footage{{FootageClip{a, 2, 0}, FootageClip{b, 1, 0.5}, FootageClip{a, 0, 1.5}}});
    ASSERT_TRUE(joined.ok()) << joined.error().description();
    EXPECT_EQ(joined->video, (std::vector<JoinedPiece>{
                                 {a, false, 0, 0, 2}, {b, false, 2, 0.5, 1}, {a, false, 3, 1.5, 0.5}}));
    EXPECT_EQ(joined->duration(), 3.5);

    JoinedFrameSource source(*joined);
    const std::pair<double, int> times[] = {
        {0, 0}, {1.95, 19}, {2.0, 105}, {2.25, 107}, {2.99, 114}, {3.0, 15}, {3.45, 19}, {10, 19},
        // Going back reuses the open readers.
        {0.5, 5}, {2.5, 110},
    };
    for (const auto& [t, number] : times) EXPECT_EQ(numberAt(source, t), number) << t;
}

TEST_F(FootageAsset, SoundOfSilentAndSoundClips) {
    const auto silent = movie("silent.mov", 40, 0);      // 4 s
    const auto voiced = movie("voiced.mov", 30, 100, true);  // 3 s with sound
    {
        auto a = asset(Footage{{FootageClip{silent, 4, 0}, FootageClip{voiced, 3, 0}}});
        ASSERT_TRUE(a.ok()) << a.error().description();
        EXPECT_EQ(a->sound, (std::vector<SoundPiece>{{std::nullopt, 0, 0, 4}, {voiced, 4, 0, 3}}));
    }
    {
        auto a = asset(Footage{{FootageClip{voiced, 3, 0}, FootageClip{silent, 4, 0}}});
        ASSERT_TRUE(a.ok()) << a.error().description();
        EXPECT_EQ(a->sound, (std::vector<SoundPiece>{{voiced, 0, 0, 3}, {std::nullopt, 3, 0, 4}}));
        EXPECT_TRUE(a->compositionSource().hasSound);
    }
    {
        auto a = asset(Footage{{FootageClip{silent, 1, 0}, FootageClip{silent, 1, 2}}});
        ASSERT_TRUE(a.ok());
        EXPECT_FALSE(a->hasSound());
    }
}

TEST_F(FootageAsset, PicturesAreHeldTurnedLikeTheFirstMovie) {
    const auto shot = picture("shot.png", 55);
    {
        // A picture alone is held as long as asked, at most a still's longest hold.
        auto a = asset(Footage{{FootageClip{shot, 5, 0}}});
        ASSERT_TRUE(a.ok()) << a.error().description();
        EXPECT_EQ(a->video, (std::vector<JoinedPiece>{{shot, true, 0, 0, 5}}));
        EXPECT_EQ(a->videoInfo(), (VideoInfo{0.5f, 0, 5}));
        EXPECT_EQ(a->compositionSource().frameRate, 0);  // the plan takes 30
        auto longest = asset(Footage{{FootageClip{shot, 100, 0}}});
        ASSERT_TRUE(longest.ok());
        EXPECT_EQ(longest->video[0].length, 60);
    }
    // The first movie stores its frames turned a quarter; the picture is
    // turned back by a quarter so that the one transform shows both upright.
    const auto take = movie("take.mov", 20, 0, false, fixtures::matrix(0, 1, -1, 0));
    auto a = asset(Footage{{FootageClip{shot, 3, 0}, FootageClip{take, 2, 0}}});
    ASSERT_TRUE(a.ok()) << a.error().description();
    EXPECT_EQ(a->stillTurns, 1u);
    EXPECT_EQ(a->transform, fixtures::matrix(0, 1, -1, 0));
    EXPECT_EQ(a->videoInfo(), (VideoInfo{2.0f, 1, 5}));
    JoinedFrameSource source(*a);
    auto still = source.frameAt(1);
    ASSERT_TRUE(still.ok()) << still.error().description();
    EXPECT_EQ((*still)->width(), 128);
    EXPECT_EQ((*still)->height(), 64);
    EXPECT_EQ(fixtures::frameNumber(**still), 55);
    EXPECT_EQ(numberAt(source, 4), 10);
    EXPECT_EQ(numberAt(source, 2.9), 55);
}

TEST_F(FootageAsset, FailsAtTheFirstUnreadableClip) {
    const auto take = movie("take.mov", 10, 0);
    fixtures::MovieSpec soundOnly;
    soundOnly.frames = 0;
    soundOnly.sound = true;
    soundOnly.soundSeconds = 1;
    ASSERT_EQ(fixtures::writeMovie(dir / "voice.mov", soundOnly), "");
    struct Case {
        Footage footage;
        ExportError error;
    };
    const Case cases[] = {
        {Footage{{FootageClip{take, 1, 0}, FootageClip{dir / "gone.mov", 1, 0}}},
         ExportError::reader("cannot open gone.mov")},
        {Footage{{FootageClip{take, 1, 0}, FootageClip{dir / "voice.mov", 1, 0}}}, ExportError::noVideoTrack()},
        {Footage::single(dir / "voice.mov", 1), ExportError::noVideoTrack()},
        {Footage{{FootageClip{dir / "gone.png", 1, 0}, FootageClip{take, 1, 0}}},
         ExportError::reader("cannot open gone.png")},
    };
    for (const Case& c : cases) {
        auto a = asset(c.footage);
        ASSERT_FALSE(a.ok());
        EXPECT_EQ(a.error(), c.error) << c.error.description();
    }
}
