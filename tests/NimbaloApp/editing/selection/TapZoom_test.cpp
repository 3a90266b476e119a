// Zooms aimed at a tap or at a moment of screen activity, and the step that
// adds, selects and plays one.
#include <gtest/gtest.h>

#include "SelectionRig.h"

namespace nimbalo {
namespace {

using ostrel::TrackLane;
using test::SelectionRig;

// A recording without taps whose scan found the given moments of activity.
struct ActivityRig : SelectionRig {
    test::GivenTouches touches;
    test::GivenActivities activities;
    explicit ActivityRig(std::vector<ScreenActivity> found) {
        activities.found = std::move(found);
        f().scans.ports().tapScan = &Scans::touchTapScan();
        f().recording.ports().touches = &touches;
        f().recording.ports().activities = &activities;
        f().scans.detectTaps(false);
        settle();
    }
};

void addTap(AppModel& m, double at, float x, float y) {
    auto set = m.touches();
    set.tracks.push_back(ostrel::TouchSet::tap(at, x, y));
    m.setTouches(set);
}

TEST(AddTapZoom, AimsAtTheTapsFirstPointAndStartsNoEarlierThanZero) {
    SelectionRig rig;
    rig.preview->trimStartValue = 2;
    addTap(rig.m(), 2.3, 0.9f, 0.95f);
    const auto id = rig.sel().addTapZoom(2.3);
    ASSERT_TRUE(id);
    ASSERT_EQ(rig.m().shots().size(), 1u);
    const auto& shot = rig.m().shots()[0];
    EXPECT_EQ(shot.id, *id);
    EXPECT_EQ(shot.kind, ostrel::CameraMoveKind::zoomToArea);
    EXPECT_EQ(shot.start, 0);
    EXPECT_EQ(shot.duration, 2.2);
    EXPECT_EQ(shot.rect, (std::vector<float>{0.5f, 0.7f, 0.5f, 0.3f}));
    EXPECT_EQ(rig.preview->shots, rig.m().liveShots());

    addTap(rig.m(), 6, 0.1f, 0.1f);
    ASSERT_TRUE(rig.sel().addTapZoom(6));
    EXPECT_NEAR(rig.m().shots()[1].start, 6 - 0.6 - 2, 1e-9);
    EXPECT_EQ(rig.m().shots()[1].rect, (std::vector<float>{0, 0, 0.5f, 0.3f}));
}

TEST(AddTapZoom, FallsBackOnScreenActivityWithItsLengthHeldTo2point4And3point6) {
    const ostrel::Rect4 area{0.1f, 0.2f, 0.3f, 0.4f};
    ActivityRig rig({{2, 5, area}, {8, 8.2, area}});
    ASSERT_EQ(rig.f().scans.activities().size(), 2u);
    ASSERT_TRUE(rig.sel().addTapZoom(2.01));
    ASSERT_TRUE(rig.sel().addTapZoom(8));
    ASSERT_EQ(rig.m().shots().size(), 2u);
    EXPECT_DOUBLE_EQ(rig.m().shots()[0].duration, 3.6);
    EXPECT_DOUBLE_EQ(rig.m().shots()[1].duration, 2.4);
    EXPECT_EQ(rig.m().shots()[0].rect, std::vector<float>(area.begin(), area.end()));
}

TEST(AddTapZoom, NothingAtTheTimeChangesNothing) {
    ActivityRig rig({{0, 3}});
    addTap(rig.m(), 4, 0.5f, 0.5f);
    auto set = rig.m().touches();
    set.tracks.push_back(ostrel::TouchTrack{});  // a track without points
    rig.m().setTouches(set);
    EXPECT_EQ(rig.sel().addTapZoom(3), std::nullopt);
    EXPECT_TRUE(rig.m().shots().empty());
    // A matching track with no points falls through to the activities.
    EXPECT_TRUE(rig.sel().addTapZoom(0));  // the empty track begins at 0, as the activity does
    EXPECT_FALSE(rig.sel().addTapZoom(0.5));
    ASSERT_EQ(rig.m().shots().size(), 1u);
    EXPECT_DOUBLE_EQ(rig.m().shots()[0].duration, 3.6);
}

TEST(ZoomToTap, SelectsTheNewZoomAndPlaysFromJustBeforeIt) {
    SelectionRig rig;
    rig.preview->trimStartValue = 1;
    addTap(rig.m(), 2, 0.5f, 0.5f);
    addTap(rig.m(), 6, 0.5f, 0.5f);
    const size_t before = rig.steps();
    rig.f().selection.zoomToTap(6);
    ASSERT_EQ(rig.m().shots().size(), 1u);
    EXPECT_EQ(rig.m().selection(), Selection::shot(rig.m().shots()[0].id));
    EXPECT_EQ(rig.preview->seeks, (std::vector<double>{4.8}));
    EXPECT_TRUE(rig.preview->playing);
    EXPECT_EQ(rig.steps(), before + 1);

    rig.f().selection.zoomToTap(2);  // the playhead stops at the trim start
    EXPECT_EQ(rig.preview->seeks.back(), 1);

    rig.preview->reduceMotionValue = true;
    rig.preview->seeks.clear();
    addTap(rig.m(), 8, 0.5f, 0.5f);
    rig.f().selection.zoomToTap(8);
    EXPECT_EQ(rig.m().shots().size(), 3u);
    EXPECT_EQ(rig.m().selection(), Selection::shot(rig.m().shots()[2].id));
    EXPECT_TRUE(rig.preview->seeks.empty());
}

TEST(ZoomToTap, ALockedCameraRefusesBeforeAnythingChanges) {
    SelectionRig rig;
    addTap(rig.m(), 2, 0.5f, 0.5f);
    rig.m().setLocked(TrackLane::camera, true);
    rig.f().selection.zoomToTap(2);
    EXPECT_TRUE(rig.m().shots().empty());
    EXPECT_EQ(rig.m().window().timelineNotice(),
              "Camera is locked. Unlock it beside its name on the timeline to change it.");
}

TEST(CoveredBand, ReportsTitlesReachingIntoTheBandsOfATallVideo) {
    struct Case {
        float y;
        double height;
        std::optional<SelectionEdits::CoveredBand> band;
        float clearY;  // where moveClear puts it
    };
    using B = SelectionEdits::CoveredBand;
    const Case cases[] = {
        {0.145f, 0.1, B::top, 0.16f},        // box top at 0.095
        {0.147f, 0.1, std::nullopt, 0.147f},  // box top at 0.097
        {0.78f, 0.1, B::bottom, 0.74f},       // lower edge at 0.83
        {0.75f, 0.1, std::nullopt, 0.75f},    // lower edge at 0.8
        {0.5f, 0.9, B::top, 0.56f},           // both bands: top, moved down
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.y);
        SelectionRig rig;
        rig.m().setAspect(ostrel::OutputAspect::portrait);
        rig.measure.fraction = {0.5, c.height};
        ostrel::Title title;
        title.y = c.y;
        rig.m().setTitles({title});
        EXPECT_EQ(rig.sel().coveredBand(title), c.band);
        rig.sel().moveClear(title.id);
        EXPECT_FLOAT_EQ(rig.m().titles()[0].y, c.clearY);
    }
}

TEST(CoveredBand, OnlyPortraitTextTitlesInFrontAreReported) {
    SelectionRig rig;
    ostrel::Title title;
    title.y = 0.05f;
    rig.m().setTitles({title});
    for (auto aspect : {ostrel::OutputAspect::landscape, ostrel::OutputAspect::social, ostrel::OutputAspect::square,
                        ostrel::OutputAspect::appStore886, ostrel::OutputAspect::appStore1080}) {
        rig.m().setAspect(aspect);
        EXPECT_EQ(rig.sel().coveredBand(title), std::nullopt);
        rig.sel().moveClear(title.id);
        EXPECT_EQ(rig.m().titles()[0].y, 0.05f);
    }
    rig.m().setAspect(ostrel::OutputAspect::portrait);
    EXPECT_TRUE(rig.sel().coveredBand(title));
    auto scene = title;
    scene.depth = ostrel::LayerDepth::scene;
    EXPECT_EQ(rig.sel().coveredBand(scene), std::nullopt);
    auto blank = title;
    blank.text = " \n\t";
    EXPECT_EQ(rig.sel().coveredBand(blank), std::nullopt);
    rig.sel().moveClear(ostrel::Uuid::random());
    EXPECT_EQ(rig.m().titles()[0].y, 0.05f);
}

}  // namespace
}  // namespace nimbalo
