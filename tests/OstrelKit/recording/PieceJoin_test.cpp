#include <gtest/gtest.h>

#include <vector>

#include "OstrelKit/recording/PieceJoin.h"

using namespace ostrel::PieceJoin;

namespace {

// A piece of `count` frames, `step` seconds each, from 0.
std::vector<SampleTime> pieceFrames(int count, double step = 1.0) {
    std::vector<SampleTime> out;
    for (int i = 0; i < count; ++i) out.push_back({i * step, step});
    return out;
}

}  // namespace

TEST(PieceJoinPlan, NoItemsNothingWritten) { EXPECT_TRUE(plan({}, 10).empty()); }

TEST(PieceJoinPlan, LateFirstPieceHoldsItsFirstPictureFromZero) {
    const auto placed = plan({{pieceFrames(2), 3.0, std::nullopt}}, 8);
    ASSERT_EQ(placed.size(), 3u);
    EXPECT_EQ(placed[0], (Placed{0, 0, 0.0, 3.0}));  // the lead-in
    EXPECT_EQ(placed[1], (Placed{0, 0, 3.0, 1.0}));
    EXPECT_EQ(placed[2], (Placed{0, 1, 4.0, 4.0}));  // the last picture held to the end
    EXPECT_DOUBLE_EQ(writtenEnd(placed), 8.0);

    const auto early = plan({{pieceFrames(2), 0.04, std::nullopt}}, 2.04);
    ASSERT_EQ(early.size(), 2u) << "no lead-in within 0.05 s";
    EXPECT_DOUBLE_EQ(early[0].pts, 0.04);
}

TEST(PieceJoinPlan, PiecesFollowEachOtherOnTheTimeLine) {
    // 4 s at 0 and a piece at 10: the first's last picture lasts until 10.
    auto placed = plan({{pieceFrames(4), 0, std::nullopt}, {pieceFrames(2), 10, std::nullopt}}, 12);
    ASSERT_EQ(placed.size(), 6u);
    EXPECT_EQ(placed[3], (Placed{0, 3, 3.0, 7.0}));
    EXPECT_DOUBLE_EQ(placed[4].pts, 10.0);

    // A first piece running to 12 s pushes the next (at 10 s) to 12 s.
    placed = plan({{pieceFrames(12), 0, std::nullopt}, {pieceFrames(2), 10, std::nullopt}}, 14);
    ASSERT_EQ(placed.size(), 14u);
    EXPECT_DOUBLE_EQ(placed[11].pts + placed[11].duration, 12.0);
    EXPECT_DOUBLE_EQ(placed[12].pts, 12.0);
    EXPECT_DOUBLE_EQ(writtenEnd(placed), 14.0);
}

TEST(PieceJoinPlan, CutDropsLaterPicturesAndStretchesTheLastKept) {
    const auto placed = plan({{pieceFrames(10, 0.4), 0, 3.2}, {pieceFrames(1), 6, std::nullopt}}, 7);
    // Pictures at 0, 0.4, ... 3.2 are kept: nine of them.
    ASSERT_EQ(placed.size(), 10u);
    EXPECT_DOUBLE_EQ(placed[8].pts, 3.2);
    EXPECT_DOUBLE_EQ(placed[8].pts + placed[8].duration, 6.0);
}

TEST(PieceJoinLastLit, FindsTheTrimmingPoint) {
    struct Case {
        std::vector<double> values;
        std::optional<size_t> answer;
    };
    const Case cases[] = {
        {{0.01, 0.02, 0.40, 0.60, 0.61, 0.612, 0.62}, 6},
        {{0.01, 0.02, 0.03}, std::nullopt},  // the whole end is dark
        {{}, std::nullopt},
        {{0.9, 0.5, 0.2}, 0},                // the newest picture is lit: no cut
        {{0.0, 0.5, 0.9, 0.7}, 2},           // no steady pair: the nearly lit one
    };
    for (const Case& c : cases) EXPECT_EQ(lastLit(c.values), c.answer);
}

namespace {

std::vector<double> foldTimes(const std::vector<ostrel::DeviceFold>& folds) {
    std::vector<double> out;
    for (const auto& f : folds) out.push_back(f.at);
    return out;
}

}  // namespace

TEST(PieceJoinFolds, TheScreenChangeMarkerStartsNoEarlierThanJustBeforeTheLitPicture) {
    using ostrel::DeviceFold;
    using ostrel::Foldcast;
    const DeviceFold closedAt1 = DeviceFold::make(1.0, Foldcast::closed, 0.0f);
    struct Case {
        const char* name;
        std::vector<DeviceFold> folds;
        double innerLitAt;  // the second inner piece's first lit picture, recording time
        std::vector<double> expected;
    };
    const Case cases[] = {
        {"moved later", {closedAt1, DeviceFold::make(4.0, Foldcast::open)}, 4.6, {1.0, 4.25}},
        {"never earlier", {closedAt1, DeviceFold::make(4.0, Foldcast::open)}, 4.2, {1.0, 4.0}},
        {"tent passed over",
         {closedAt1, DeviceFold::make(4.0, Foldcast::book), DeviceFold::make(4.3, Foldcast::tent)},
         4.6,
         {1.0, 4.25, 4.3}},
        {"a marker of the other screen blocks",
         {closedAt1, DeviceFold::make(3.0, Foldcast::open), DeviceFold::make(4.0, Foldcast::closed)},
         4.6,
         {1.0, 3.0, 4.0}},
        {"markers after the lit picture are not looked at",
         {closedAt1, DeviceFold::make(4.0, Foldcast::open), DeviceFold::make(5.0, Foldcast::open)},
         4.6,
         {1.0, 4.25, 5.0}},
    };
    for (const Case& c : cases) {
        std::vector<DeviceFold> folds = c.folds;
        // Inner from 0, cover from 1.2 (lit at once), inner again from 4.5.
        moveFolds(folds, {{true, 0, 0.0}, {false, 1.2, 0.0}, {true, 4.5, c.innerLitAt - 4.5}});
        EXPECT_EQ(foldTimes(folds), c.expected) << c.name;
    }
    // The cover piece lit at 1.2 asked for the closed marker at 1.0 to move
    // to 0.85: earlier, so it stayed.
}

TEST(PieceJoinFolds, UnlitPiecesNeitherMoveMarkersNorShowWhenTheirScreenLitElsewhere) {
    using ostrel::DeviceFold;
    using ostrel::Foldcast;
    std::vector<DeviceFold> folds{DeviceFold::make(2.0, Foldcast::closed, 0.0f)};
    // An unlit cover piece does not count as a screen change, so the inner
    // piece after it moves nothing.
    const std::vector<Lit> pieces{{true, 0, 0.0}, {false, 2.0, std::nullopt}, {true, 5.0, 0.5}, {true, 8.0, std::nullopt}};
    moveFolds(folds, pieces);
    EXPECT_EQ(foldTimes(folds), std::vector<double>{2.0});
    // The inner screen lit elsewhere: its unlit piece goes; the cover screen
    // never lit, so its piece stays.
    EXPECT_EQ(shown(pieces), (std::vector<bool>{true, true, true, false}));
    // The cover piece lit at 2.6: the closed marker moves to 2.25.
    std::vector<DeviceFold> again{DeviceFold::make(2.0, Foldcast::closed, 0.0f)};
    moveFolds(again, {{true, 0, 0.0}, {false, 2.1, 0.5}});
    EXPECT_NEAR(again[0].at, 2.25, 1e-9);
}
