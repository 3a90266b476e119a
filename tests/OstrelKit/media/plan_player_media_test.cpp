#include <gtest/gtest.h>

#include "OstrelKit/media/PlanPlayer.h"
#include "OstrelKit/media/FootageAsset.h"
#include "support/MediaFixtures.h"

using namespace ostrel;

using fixtures::numberAt;

namespace {

class PlanPlayerTest : public ::testing::Test {
protected:
    // Movies of 10 frames a second whose frames spell firstNumber + index.
    std::filesystem::path movie(const std::string& name, int frames, int firstNumber, bool sound) {
        fixtures::MovieSpec spec;
        spec.frames = frames;
        spec.firstNumber = firstNumber;
        spec.sound = sound;
        const auto file = dir / name;
        EXPECT_EQ(fixtures::writeMovie(file, spec), "");
        return file;
    }
    // Pieces in order, held, sped up, slowed down and held past the end.
    static EditList cut() {
        EditList edits;
        edits.segments = {
            EditSegment::make(0, 1),                  // output 0 to 1
            EditSegment::make(2.5, 2.5, 1, true, 1),  // 1 to 2: one frame held
            EditSegment::make(3, 4, 2),               // 2 to 2.5
            EditSegment::make(3, 3.0005),             // too short to play
            EditSegment::make(1, 2, 0.5),             // 2.5 to 4.5
            EditSegment::make(12, 12, 1, true, 0.5),  // 4.5 to 5: past the end
        };
        return edits;
    }

    fixtures::MediaFolder dir;
};

}  // namespace

TEST_F(PlanPlayerTest, FramesOfAnEditedMovie) {
    const auto take = movie("take.mov", 40, 0, true);  // 4 s
    auto joined = asset(Footage::single(take, 4));
    ASSERT_TRUE(joined.ok()) << joined.error().description();
    PlanPlayer player(*joined, cut());
    EXPECT_NEAR(player.plan().duration, 5, 1e-12);

    const std::pair<double, int> times[] = {
        {0, 0},    {0.55, 5},  {0.999, 9},  {1.0, 25},  {1.7, 25},  {2.0, 30},  {2.2, 34},
        {2.49, 39}, {2.5, 10}, {3.5, 15},   {4.49, 19}, {4.5, 39},  {4.99, 39}, {100, 39},
        {-1, 0},   {1.2, 25},  {0.3, 3},
    };
    for (const auto& [t, number] : times) EXPECT_EQ(numberAt(player, t), number) << t;

    // The last whole frame of a 10 fps recording that ends at 4 s.
    EXPECT_NEAR(*PlanPlayer::sourceTime(player.plan(), 4.7), 3.9, 1e-12);
    EXPECT_EQ(*PlanPlayer::sourceTime(player.plan(), 1.5), 2.5);
}

TEST_F(PlanPlayerTest, SoundFollowsTheCut) {
    const auto take = movie("take.mov", 40, 0, true);
    auto joined = asset(Footage::single(take, 4));
    ASSERT_TRUE(joined.ok());
    PlanPlayer player(*joined, cut());
    const std::vector<EditedSoundPiece> expected = {
        {take, 0, 1, 0, 1},
        {std::nullopt, 1, 1, 0, 1},  // held frames are silent
        {take, 2, 0.5, 3, 2},
        {take, 2.5, 2, 1, 0.5},
        {std::nullopt, 4.5, 0.5, 0, 1},
    };
    const auto sound = player.sound();
    ASSERT_EQ(sound.size(), expected.size());
    for (size_t i = 0; i < sound.size(); ++i) {
        EXPECT_EQ(sound[i].file, expected[i].file) << i;
        EXPECT_NEAR(sound[i].at, expected[i].at, 1e-12) << i;
        EXPECT_NEAR(sound[i].length, expected[i].length, 1e-12) << i;
        EXPECT_NEAR(sound[i].sourceIn, expected[i].sourceIn, 1e-12) << i;
        EXPECT_EQ(sound[i].speed, expected[i].speed) << i;
    }
    // A silent recording has no sound to follow.
    const auto quiet = movie("quiet.mov", 40, 0, false);
    auto silent = asset(Footage::single(quiet, 4));
    ASSERT_TRUE(silent.ok());
    EXPECT_TRUE(PlanPlayer(*silent, cut()).sound().empty());
}

TEST_F(PlanPlayerTest, EditsAcrossJoinedClips) {
    const auto a = movie("a.mov", 20, 0, false);   // 2 s
    const auto b = movie("b.mov", 20, 100, true);  // 2 s with sound
    auto joined = asset(Footage{{FootageClip{a, 2, 0}, FootageClip{b, 2, 0}}});
    ASSERT_TRUE(joined.ok()) << joined.error().description();

    EditList edits;
    edits.segments = {EditSegment::make(1.5, 2.5), EditSegment::make(0, 0.5)};
    PlanPlayer player(*joined, edits);
    const std::pair<double, int> times[] = {{0, 15}, {0.45, 19}, {0.5, 100}, {0.95, 104}, {1.0, 0}, {1.3, 3}};
    for (const auto& [t, number] : times) EXPECT_EQ(numberAt(player, t), number) << t;

    const auto sound = player.sound();
    ASSERT_EQ(sound.size(), 3u);
    EXPECT_EQ(sound[0], (EditedSoundPiece{std::nullopt, 0, 0.5, 0, 1}));
    EXPECT_EQ(sound[1], (EditedSoundPiece{b, 0.5, 0.5, 0, 1}));
    EXPECT_EQ(sound[2], (EditedSoundPiece{std::nullopt, 1, 0.5, 0, 1}));
}

TEST_F(PlanPlayerTest, PlayingThroughDecodesForward) {
    const auto a = movie("a.mov", 20, 0, false);
    const auto b = movie("b.mov", 20, 100, false);
    auto joined = asset(Footage{{FootageClip{a, 2, 0}, FootageClip{b, 2, 0}}});
    ASSERT_TRUE(joined.ok());
    PlanPlayer player(*joined, EditList::identity(4));
    for (int i = 0; i < 120; ++i) {
        const double t = i / 30.0;
        const int frame = int(t * 10 + 1e-9);
        ASSERT_EQ(numberAt(player, t), frame < 20 ? frame : 100 + frame - 20) << t;
    }
    EXPECT_EQ(player.seeks(), 0);
}

TEST_F(PlanPlayerTest, EmptyPlan) {
    const auto take = movie("take.mov", 10, 0, false);
    auto joined = asset(Footage::single(take, 1));
    ASSERT_TRUE(joined.ok());
    EditList tiny;
    tiny.segments = {EditSegment::make(0, 0.0005)};
    PlanPlayer player(*joined, tiny);
    EXPECT_FALSE(PlanPlayer::sourceTime(player.plan(), 0));
    auto frame = player.frameAt(0);
    ASSERT_FALSE(frame.ok());
    EXPECT_EQ(frame.error().description(), "reader: the edited video is empty");
}
