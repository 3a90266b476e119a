// Dragging and trimming bars of the event row: a selection moved as a group
// within the timeline, audio clips following, each kind's stored times and
// limits, and what a drag snaps to.
#include <gtest/gtest.h>

#include <filesystem>

#include "EventRig.h"
#include "NimbaloApp/model/Defaults.h"
#include "NimbaloApp/timeline/EventMoves.h"

namespace nimbalo {
namespace event_moves_test {

using ostrel::Uuid;
using test::EventRig;

struct MoveRig : EventRig {
    EventMoves moves{f()};
    explicit MoveRig(double length = 10, Defaults* settings = nullptr) : EventRig(length, settings) {
        moves.setScale(TimelineScale::make(length, 100 * length));
    }
    // A whole-bar drag of `id`'s bar by dt seconds, from press to release.
    void drag(const Uuid& id, double dt) {
        const auto bar = this->bar(id);
        moves.beginGroupMove(bar, events());
        moves.apply(bar, bar.start + dt / 2, bar.end + dt / 2, true);
        moves.apply(bar, bar.start + dt, bar.end + dt, true);
        moves.end();
    }
    std::pair<double, double> span(const Uuid& id) {
        const auto b = bar(id);
        return {b.start, b.end};
    }
};

using Span = std::pair<double, double>;

TEST(EventMoves, ASelectionMovesByOneOffsetKeptInsideTheTimeline) {
    struct Case {
        bool dragFirst;
        double dt;
        Span first, second;
    };
    for (const Case& c : {Case{true, -2, {0, 1}, {2, 4}}, Case{false, 2, {2, 3}, {4, 6}}}) {
        MoveRig rig(6);
        const auto a = rig.title(1, 1);
        const auto b = rig.title(3, 2);
        rig.m().setSelection({Selection::title(a), Selection::title(b)});
        rig.drag(c.dragFirst ? a : b, c.dt);
        EXPECT_EQ(rig.span(a), c.first) << c.dt;
        EXPECT_EQ(rig.span(b), c.second) << c.dt;
        EXPECT_FALSE(rig.moves.groupOrigins());
    }
}

TEST(EventMoves, SelectedAudioClipsFollowAndStopAtZero) {
    MoveRig rig;
    const auto t = rig.title(3, 1);
    const auto clip = rig.audioClip(1);
    rig.m().setSelection({Selection::title(t), Selection::audio(clip)});
    const auto bar = rig.bar(t);
    rig.moves.beginGroupMove(bar, rig.events());
    rig.moves.apply(bar, 4.5, 5.5, true);
    EXPECT_EQ(rig.m().audio().clips[0].start, 2.5);
    EXPECT_EQ(rig.moves.audioOrigins().at(clip), 1);
    rig.moves.apply(bar, 1, 2, true);
    EXPECT_EQ(rig.m().audio().clips[0].start, 0);
    EXPECT_EQ(rig.span(t), (Span{1, 2}));
    rig.moves.end();
    EXPECT_TRUE(rig.moves.audioOrigins().empty());
}

TEST(EventMoves, ATrimOrAnUnselectedBarChangesOnlyThatBar) {
    MoveRig rig;
    const auto a = rig.title(1, 1);
    const auto b = rig.title(3, 2);
    const auto c = rig.title(6, 1);
    rig.m().setSelection({Selection::title(a), Selection::title(b)});
    rig.moves.apply(rig.bar(a), 0.5, 2, false);
    EXPECT_EQ(rig.span(a), (Span{0.5, 2}));
    EXPECT_EQ(rig.span(b), (Span{3, 5}));

    rig.drag(c, 1);
    EXPECT_EQ(rig.m().allSelected(), std::vector<Selection>{Selection::title(c)});
    EXPECT_EQ(rig.span(c), (Span{7, 8}));
    EXPECT_EQ(rig.span(b), (Span{3, 5}));
}

TEST(EventMoves, EachKindKeepsItsLimits) {
    struct Case {
        const char* what;
        std::function<Uuid(EventRig&)> make;
        double start, end;
        Span stored;
    };
    const std::vector<Case> cases = {
        {"title", [](EventRig& r) { return r.title(1, 2); }, 1, 1.1, {1, 1.3}},
        {"callout", [](EventRig& r) { return r.callout(1, 2); }, 1, 1.1, {1, 1.3}},
        {"move", [](EventRig& r) { return r.shot(1, 2); }, 1, 1.5, {1, 1.8}},
        {"rotation long", [](EventRig& r) { return r.rotation(1); }, 1, 4, {1, 3}},
        {"rotation short", [](EventRig& r) { return r.rotation(1); }, 1, 1.1, {1, 1.15}},
        {"fold long", [](EventRig& r) { return r.fold(1); }, 1, 4, {1, 3.5}},
        {"fold short", [](EventRig& r) { return r.fold(1); }, 1, 1.1, {1, 1.2}},
        {"caption", [](EventRig& r) { return r.caption(1, 2); }, 1, 1.05, {1, 1.15}},
        {"title before 0", [](EventRig& r) { return r.title(1, 2); }, -1, 1, {0, 2}},
    };
    for (const auto& c : cases) {
        MoveRig rig;
        const Uuid id = c.make(rig);
        rig.moves.apply(rig.bar(id), c.start, c.end);
        const auto got = rig.span(id);
        EXPECT_NEAR(got.first, c.stored.first, 1e-9) << c.what;
        EXPECT_NEAR(got.second, c.stored.second, 1e-9) << c.what;
    }
}

TEST(EventMoves, ATitleMovedBeforeTheTrimStartStoresZero) {
    MoveRig rig;
    rig.trimStart(2);
    const auto t = rig.title(1, 2);
    rig.moves.apply(rig.bar(t), 1, 3);
    EXPECT_EQ(rig.m().titles()[0].start, 0);
    EXPECT_EQ(rig.m().titles()[0].duration, 2);
}

TEST(EventMoves, ACaptionsWordsStretchWithIt) {
    MoveRig rig(30);
    const auto cue = rig.caption(10, 12, "Two words",
                                 {ostrel::CaptionWord{"Two", 10, 10.5}, ostrel::CaptionWord{"words", 11, 11.8}});
    rig.moves.apply(rig.bar(cue), 20, 21);
    const auto& c = rig.m().captions().cues[0];
    EXPECT_EQ(c.start, 20);
    EXPECT_EQ(c.end, 21);
    ASSERT_EQ(c.words.size(), 2u);
    EXPECT_NEAR(c.words[0].start, 20, 1e-9);
    EXPECT_NEAR(c.words[0].end, 20.278, 0.001);
    EXPECT_NEAR(c.words[1].start, 20.556, 0.001);
    EXPECT_NEAR(c.words[1].end, 21, 1e-9);
}

TEST(EventMoves, ABlurMapsThroughTheCutAndAShortOneStays) {
    MoveRig rig;
    ostrel::EditList cut;
    cut.segments = {ostrel::EditSegment::make(0, 3), ostrel::EditSegment::make(5, 10)};
    rig.m().setEdits(cut);
    const auto c = rig.censor(6, 7);
    const auto bar = rig.bar(c);
    EXPECT_EQ(bar.start, 4);
    rig.moves.apply(bar, 4, 4.1);
    EXPECT_EQ(rig.m().censors()[0].start, 6);
    EXPECT_EQ(rig.m().censors()[0].end, 7);
    rig.moves.apply(bar, 4.5, 6);
    EXPECT_NEAR(rig.m().censors()[0].start, 6.5, 1e-9);
    EXPECT_NEAR(rig.m().censors()[0].end, 8, 1e-9);
}

TEST(EventMoves, ADragMakesOneUndoStep) {
    MoveRig rig;
    const auto t = rig.title(1, 1);
    rig.settle();
    const auto before = rig.steps();
    rig.drag(t, 0.5);
    rig.drag(t, 0.5);
    rig.settle();
    EXPECT_EQ(rig.steps(), before + 1);
}

TEST(EventSnap, CatchesWithinEightPointsAndNeverItsOwnItem) {
    MoveRig rig;  // 100 points per second
    rig.preview->timeValue = 5;
    const auto s = rig.shot(1, 2);
    const auto other = rig.shot(7, 2);
    EXPECT_EQ(rig.moves.snap(5.07, other), 5);
    EXPECT_EQ(rig.moves.snap(5.09, other), 5.09);
    // Another move's edges catch; the move's own start and end do not.
    EXPECT_EQ(rig.moves.snap(2.95, other), 3);
    EXPECT_EQ(rig.moves.snap(2.95, s), 2.95);
    EXPECT_EQ(rig.moves.snap(1.04, s), 1.04);
    const auto candidates = rig.moves.snapTimes(s);
    EXPECT_EQ(std::vector<double>(candidates.begin(), candidates.begin() + 5), (std::vector<double>{0, 10, 5, 0, 10}));
}

TEST(EventSnap, SnappingOffReturnsEveryTime) {
    const auto file = std::filesystem::temp_directory_path() /
                      ("event-snap-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + ".json");
    {
        Defaults settings{file};
        settings.set("timelineSnapping", false);
        MoveRig rig(10, &settings);
        rig.preview->timeValue = 5;
        EXPECT_EQ(rig.moves.snap(5.01, Uuid::random()), 5.01);
    }
    std::filesystem::remove(file);
}

}  // namespace event_moves_test
}  // namespace nimbalo
