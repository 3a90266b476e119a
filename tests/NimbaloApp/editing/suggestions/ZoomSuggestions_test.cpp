// Suggested zooms at taps or screen changes: which times are offered, the
// dismissed keys, accepting one or all, and the first pass's director.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "../EditingRig.h"
#include "NimbaloApp/editing/suggestions/SuggestedZooms.h"
#include "support/PreviewFakes.h"

namespace nimbalo {
namespace suggestions_test {

using test::EditingRig;
using Kind = ScreenActivity::Kind;

ostrel::Task<> foundThen(Director& director, ostrel::CancelToken token, bool& found) {
    co_await director.findTapTargets(std::move(token));
    found = true;
}

struct SuggestionRig : EditingRig {
    test::GivenTouches noTaps;
    test::GivenActivities changes;

    ZoomSuggestions& zs() { return f().suggestions; }
    std::vector<double> times() { return zs().zoomSuggestions(); }
    void trim(double start, double end) {
        preview->trimStartValue = start;
        preview->trimEndValue = end;
    }
    void taps(std::initializer_list<double> times) {
        ostrel::TouchSet set = m().touches();
        for (double t : times) set.tracks.push_back(ostrel::TouchSet::tap(t, 0.5f, 0.5f));
        m().setTouches(set);
    }
    void drag(double at) {
        ostrel::TouchTrack track;
        track.points = {{float(at), 0.2f, 0.5f}, {float(at + 0.3), 0.6f, 0.5f}};
        auto set = m().touches();
        set.tracks.push_back(track);
        m().setTouches(set);
    }
    // A recording without touches whose scan found these screen changes.
    void screenChanges(std::vector<ScreenActivity> found) {
        changes.found = std::move(found);
        f().scans.ports().tapScan = &Scans::touchTapScan();
        f().recording.ports().touches = &noTaps;
        f().recording.ports().activities = &changes;
        f().scans.detectTaps(false);
        settle();
        ASSERT_EQ(f().scans.activities().size(), changes.found.size());
    }
    void shot(double start, double duration) {
        auto shots = m().shots();
        shots.push_back(ostrel::CameraShot::make(ostrel::CameraMoveKind::orbit, start, duration));
        m().setShots(shots);
    }
    size_t steps() {
        settle();
        return m().history().size();
    }
};

ScreenActivity change(double start, Kind kind) {
    ScreenActivity a;
    a.start = start;
    a.end = start + 1;
    a.kind = kind;
    return a;
}

using Times = std::vector<double>;

// Recorded touches keep their times as 32-bit floats.
double recorded(double t) { return double(float(t)); }

TEST(ZoomSuggestions, TapsCloserThanTwoSecondsToTheLastKeptOneAreSkipped) {
    SuggestionRig rig;
    rig.trim(0, 10);
    rig.taps({1.0, 2.5, 3.5});
    EXPECT_EQ(rig.times(), (Times{1.0, 3.5}));
}

TEST(ZoomSuggestions, TapsStayClearOfTheTrimsEnds) {
    struct Case {
        double start, end, tap;
        bool offered;
    };
    // 0.3 s after the start is the first time offered, 0.5 s before the end the last.
    for (const Case c :
         {Case{0, 10, 0.2, false}, Case{0, 10, 0.3, true}, Case{0, 10, 9.6, false}, Case{0, 10, 9.5, true},
          Case{4, 12, 4.2, false}, Case{4, 12, 4.5, true}, Case{4, 12, 3.0, false}}) {
        SuggestionRig rig;
        rig.trim(c.start, c.end);
        rig.taps({c.tap});
        EXPECT_EQ(rig.times(), c.offered ? Times{recorded(c.tap)} : Times{}) << c.start << " " << c.end << " " << c.tap;
    }
}

TEST(ZoomSuggestions, DragsAreNeverSuggestedAndNothingWithoutARecording) {
    SuggestionRig rig;
    rig.drag(3);
    EXPECT_EQ(rig.times(), Times{});
    rig.taps({5});
    EXPECT_EQ(rig.times(), Times{5});
    rig.preview->still = true;  // a picture cannot be cut
    EXPECT_EQ(rig.times(), Times{});
}

TEST(ZoomSuggestions, TapsGoThroughTheCutAndCutOutOnesAreDropped) {
    SuggestionRig rig;
    rig.installCut({{0, 4}, {8, 20}});  // 4 to 8 s of the recording is cut out
    rig.taps({2, 6, 11});
    EXPECT_EQ(rig.times(), (Times{2, 7}));  // 11 s of the recording plays at 7 s
}

TEST(ZoomSuggestions, CameraMovesKeepSuggestionsOutsideTheirWindowOf0point8Seconds) {
    // A move from 3 s after the trim start for 2 s: its window is 4.2 to 7.8 s, ends included.
    for (const auto& [at, offered] :
         std::vector<std::pair<double, bool>>{{4.2, false}, {4.19, true}, {7.8, false}, {7.81, true}, {6, false}}) {
        SuggestionRig rig;
        rig.screenChanges({change(at, Kind::spot)});
        rig.trim(2, 20);
        rig.shot(3, 2);
        EXPECT_EQ(rig.times(), offered ? Times{at} : Times{}) << at;
    }
    // Windows that overlap count as one: 4.2 to 11.8 s here.
    for (const auto& [at, offered] :
         std::vector<std::pair<double, bool>>{{11.8, false}, {11.81, true}, {9, false}, {4.19, true}}) {
        SuggestionRig rig;
        rig.screenChanges({change(at, Kind::spot)});
        rig.trim(2, 20);
        rig.shot(4, 5);
        rig.shot(3, 2);
        EXPECT_EQ(rig.times(), offered ? Times{at} : Times{}) << at;
    }
    SuggestionRig rig;
    rig.trim(2, 20);
    rig.shot(3, 2);
    rig.taps({4.1, 7.9, 5});
    EXPECT_EQ(rig.times(), (Times{recorded(4.1), recorded(7.9)}));
}

TEST(ZoomSuggestions, ASkippedTapNeverBlocksItsNeighbour) {
    SuggestionRig rig;
    rig.trim(0, 20);
    rig.taps({2, 3});
    rig.zs().dismissSuggestion(2);
    EXPECT_EQ(rig.times(), Times{3});
}

TEST(ZoomSuggestions, WithoutTouchesScreenChangesAreSuggestedSpotsFirst) {
    SuggestionRig rig;
    rig.screenChanges({change(10, Kind::screen), change(12, Kind::spot), change(16.5, Kind::scroll),
                       change(0.5, Kind::spot), change(19.5, Kind::spot)});
    rig.trim(0, 20);
    // 0.5 s lies before 1.2 s into the trim and 19.5 s after 1 s before its end.
    EXPECT_EQ(rig.times(), (Times{12, 16.5}));
    EXPECT_FALSE(rig.zs().aboutTaps());

    // A pointer path alone is no touch: the screen changes are still suggested.
    ostrel::PointerPath pointer;
    pointer.path.points = {{1, 0.5f, 0.5f}};
    pointer.scale = 1;
    rig.m().setTouches(ostrel::TouchSet::pointerOnly(pointer));
    EXPECT_EQ(rig.times(), (Times{12, 16.5}));
    EXPECT_FALSE(rig.zs().aboutTaps());
}

TEST(ZoomSuggestions, DismissingKeepsHundredthsRoundedHalfAwayFromZero) {
    EXPECT_EQ(SuggestedZooms::key(3.456), 346);
    EXPECT_EQ(SuggestedZooms::key(3.4551), 346);
    EXPECT_EQ(SuggestedZooms::key(3.444), 344);
    EXPECT_EQ(SuggestedZooms::key(-0.125), -13);
    EXPECT_EQ(SuggestedZooms::key(std::nan("")), std::nullopt);

    SuggestionRig rig;
    rig.trim(0, 20);
    rig.taps({3.4551});
    rig.zs().dismissSuggestion(3.456);
    EXPECT_EQ(rig.m().window().dismissedSuggestions(), (std::set<int64_t>{346}));
    EXPECT_EQ(rig.times(), Times{});

    SuggestionRig other;
    other.trim(0, 20);
    other.taps({3.444});
    other.zs().dismissSuggestion(3.456);
    EXPECT_EQ(other.times(), Times{recorded(3.444)});
}

TEST(ZoomSuggestions, DismissedOnesStayHiddenThroughUndoAndComeBackWithNewMedia) {
    SuggestionRig rig;
    rig.trim(0, 20);
    rig.taps({3, 8});
    rig.settle();
    rig.m().resetHistory();
    const size_t steps = rig.steps();

    rig.zs().dismissAllSuggestions();
    EXPECT_EQ(rig.times(), Times{});
    EXPECT_EQ(rig.steps(), steps);  // dismissing is no edit

    rig.m().setTitles({ostrel::Title{}});
    ASSERT_EQ(rig.steps(), steps + 1);
    rig.m().undo();
    rig.settle();
    EXPECT_EQ(rig.times(), Times{});

    const auto file = std::filesystem::temp_directory_path() / "suggestions-new-take.mov";
    std::ofstream(file) << "not a movie";
    rig.f().loading.loadMedia(file);
    EXPECT_TRUE(rig.m().window().dismissedSuggestions().empty());
    rig.settle();
    std::filesystem::remove(file);
}

TEST(ZoomSuggestions, AcceptingAllAddsAZoomAtEachAsOneStepAndNothingWhenThereAreNone) {
    SuggestionRig rig;
    rig.trim(0, 20);
    const size_t steps = rig.steps();

    // Nothing to accept: not even the pending edit is recorded early.
    rig.m().setTitles({ostrel::Title{}});
    rig.zs().acceptAllSuggestions();
    EXPECT_EQ(rig.m().history().size(), steps);
    EXPECT_EQ(rig.steps(), steps + 1);

    rig.taps({3, 9});
    ASSERT_EQ(rig.steps(), steps + 2);
    rig.m().select(std::nullopt);
    rig.preview->timeValue = 1;
    rig.zs().acceptAllSuggestions();
    ASSERT_EQ(rig.m().shots().size(), 2u);
    EXPECT_EQ(rig.steps(), steps + 3);
    EXPECT_EQ(rig.times(), Times{});  // the new moves' windows cover them
    EXPECT_EQ(rig.m().selection(), std::nullopt);
    EXPECT_EQ(rig.preview->timeValue, 1);

    rig.m().undo();
    rig.settle();
    EXPECT_TRUE(rig.m().shots().empty());
    EXPECT_EQ(rig.times(), (Times{3, 9}));
}

TEST(ZoomSuggestions, ALockedCameraLaneRefusesAcceptingAll) {
    SuggestionRig rig;
    rig.trim(0, 20);
    rig.taps({3, 9});
    rig.m().setLocked(ostrel::TrackLane::camera, true);
    const size_t steps = rig.steps();
    rig.zs().acceptAllSuggestions();
    EXPECT_TRUE(rig.m().shots().empty());
    EXPECT_EQ(rig.steps(), steps);
    EXPECT_EQ(rig.m().window().timelineNotice(),
              "Camera is locked. Unlock it beside its name on the timeline to change it.");
}

TEST(ZoomSuggestions, AcceptingOneSelectsAndPlaysTheNewZoom) {
    SuggestionRig rig;
    rig.trim(1, 20);
    rig.taps({5});
    const size_t steps = rig.steps();
    rig.zs().acceptSuggestion(5);
    ASSERT_EQ(rig.m().shots().size(), 1u);
    EXPECT_EQ(rig.m().selection(), Selection::shot(rig.m().shots()[0].id));
    EXPECT_DOUBLE_EQ(rig.preview->timeValue, 5 - 1.2);
    EXPECT_TRUE(rig.preview->playing);
    EXPECT_EQ(rig.steps(), steps + 1);
}

TEST(ZoomSuggestions, TheFirstPassDirectorZoomsAtTheSuggestionsUnlessAnotherDirects) {
    SuggestionRig rig;
    rig.trim(0, 20);
    rig.taps({3, 9});
    auto& director = rig.zs().director();
    bool found = false;
    rig.m().tasks().keep(foundThen(director, rig.m().tasks().token(), found));
    EXPECT_TRUE(found);
    EXPECT_FALSE(fakes::finishedNow(director.direct(rig.m().tasks().token(), {})));
    EXPECT_EQ(director.zoomSuggestions(), (Times{3, 9}));
    director.addTapZoom(3);
    EXPECT_EQ(rig.m().shots().size(), 1u);

    test::FakeDirector other;
    director.directing = &other;
    EXPECT_TRUE(fakes::finishedNow(director.direct(rig.m().tasks().token(), {})));
}

}  // namespace suggestions_test
}  // namespace nimbalo
