// The ruler, the playhead, the trim marks and the shade in a host of fixed
// scale: seeking by click and drag, skimming, trim drags with their rules
// and undo step, the locked video lane, and what accessibility hears.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QImage>

#include "AxisHost.h"

namespace nimbalo {
namespace time_axis_test {

using test::AxisHost;
using test::AxisRig;

QString accessibleValue(QWidget* w) {
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
    return a ? a->text(QAccessible::Value) : QString();
}
QString accessibleName(QWidget* w) {
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
    return a ? a->text(QAccessible::Name) : QString();
}

TEST(TimelineRuler, DragsPastEitherEndSeekToTheTimelinesEndsAndStayPaused) {
    AxisRig rig;
    rig.cards(3);
    AxisHost host(rig);
    host.show();
    rig.preview->playing = true;
    test::drag(&host, host.at(4), {host.at(-9), host.at(-20, 40)});
    EXPECT_FALSE(rig.preview->playing);
    ASSERT_GE(rig.preview->seeks.size(), 2u);
    EXPECT_EQ(rig.preview->seeks.back(), -2.5);
    EXPECT_DOUBLE_EQ(rig.preview->seeks.front(), 4);

    test::drag(&host, host.at(1), {host.at(30)});
    EXPECT_EQ(rig.preview->seeks.back(), 10);
    EXPECT_FALSE(rig.preview->playing);
}

TEST(TimelineRuler, SaysTheDisplayTimeAndStepsBySeconds) {
    AxisRig rig;
    rig.cards(3);
    AxisHost host(rig);
    EXPECT_EQ(accessibleName(host.ruler), "Timeline ruler");
    EXPECT_EQ(accessibleValue(host.ruler), "0:02.50 of 0:12.50");
    rig.preview->playing = true;
    EXPECT_EQ(accessibleValue(host.ruler), "Playing");

    auto* actions = QAccessible::queryAccessibleInterface(host.ruler)->actionInterface();
    ASSERT_NE(actions, nullptr);
    rig.preview->timeValue = -2;
    actions->doAction(QAccessibleActionInterface::decreaseAction());
    EXPECT_FALSE(rig.preview->playing);
    EXPECT_EQ(rig.preview->seeks.back(), -2.5);
    rig.preview->timeValue = 9.5;
    actions->doAction(QAccessibleActionInterface::increaseAction());
    EXPECT_EQ(rig.preview->seeks.back(), 10);
}

TEST(TimelinePlayhead, ReadsTheDisplayTimeAndScrubsByItsHead) {
    AxisRig rig;
    rig.cards(3);
    AxisHost host(rig);
    host.show();
    QWidget* grip = host.playhead->grip();
    EXPECT_EQ(accessibleName(grip), "Playhead");
    EXPECT_EQ(accessibleValue(grip), "0:02.50");
    EXPECT_EQ(grip->toolTip(), "Drag to scrub");
    // The head's grip takes the pointer; the line below the ruler lets it through.
    EXPECT_EQ(host.childAt(host.at(0, 20).toPoint()), grip);
    EXPECT_EQ(host.childAt(host.at(0, 80).toPoint()), host.videoRow);

    rig.preview->playing = true;
    test::drag(&host, host.at(0, 20), {host.at(3, 20), host.at(50, 90)});
    EXPECT_FALSE(rig.preview->playing);
    ASSERT_EQ(rig.preview->seeks.size(), 3u);
    EXPECT_NEAR(rig.preview->seeks[0], 0, 1e-9);  // the press
    EXPECT_DOUBLE_EQ(rig.preview->seeks[1], 3);
    EXPECT_EQ(rig.preview->seeks[2], 10);
}

// The fake preview at `t`, told, and a turn for the views to follow.
void movedTo(AxisRig& rig, double t) {
    rig.preview->timeValue = t;
    rig.changed();
    AxisRig::turn();
}

TEST(TimelinePlayhead, FollowsThePreviewButStaysPutWhileThePointerSkims) {
    AxisRig rig;
    AxisHost host(rig);
    host.show();
    movedTo(rig, 4);
    EXPECT_EQ(host.playhead->shownTime(), 4);
    const QRect at4 = host.playhead->gripGeometry();
    EXPECT_EQ(host.playhead->grip()->geometry(), at4);

    rig.f().hover.skim(7.0);  // the preview follows the pointer, the playhead stays
    rig.changed();
    AxisRig::turn();
    EXPECT_EQ(rig.preview->timeValue, 7);
    EXPECT_EQ(host.playhead->shownTime(), 4);
    EXPECT_EQ(host.playhead->grip()->geometry(), at4);
    rig.f().hover.skim(std::nullopt);
    rig.changed();
    AxisRig::turn();
    EXPECT_EQ(host.playhead->shownTime(), 4);
}

// Playback that starts while the pointer skims (Space over the filmstrip,
// or a leave never heard) plays on from there: the head follows the time
// and the skim is over.
TEST(TimelinePlayhead, PlaybackStartedWhileSkimmingTakesTheHeadAlong) {
    AxisRig rig;
    AxisHost host(rig);
    host.show();
    movedTo(rig, 4);
    rig.f().hover.skim(7.0);
    rig.changed();
    AxisRig::turn();
    ASSERT_EQ(host.playhead->shownTime(), 4);
    const QRect at4 = host.playhead->gripGeometry();

    rig.preview->play();
    movedTo(rig, 8);
    EXPECT_EQ(host.playhead->shownTime(), 8);
    EXPECT_NE(host.playhead->grip()->geometry(), at4);
    EXPECT_FALSE(rig.f().hover.skimAnchor());
    rig.f().hover.skim(std::nullopt);  // the pointer leaves: nothing to go back to
    EXPECT_EQ(rig.preview->timeValue, 8);
}

struct TrimCase {
    const char* what;
    bool inMark;
    double to;
    std::pair<double, double> trim;
};

TEST(RulerTrimMarks, DragsKeepTheTrimWithinTheRecordingAndATenthApart) {
    for (const TrimCase& c :
         {TrimCase{"In past Out", true, 9.5, {7.9, 8}}, TrimCase{"Out past In", false, 0.5, {2, 2.1}},
          TrimCase{"In into the opening card", true, -2, {0, 8}}, TrimCase{"Out past the end", false, 12, {2, 10}}}) {
        AxisRig rig;
        rig.cards(3);
        rig.trim(2, 8);
        AxisHost host(rig);
        host.show();
        rig.preview->playing = true;
        const QPointF grab = host.at(c.inMark ? 2.05 : 7.95);
        ASSERT_EQ(host.childAt(grab.toPoint()), host.marks->mark(c.inMark)) << c.what;
        test::drag(&host, grab, {host.at(c.to)});
        EXPECT_EQ((std::pair{rig.preview->trimStartValue.value(), rig.preview->trimEndValue.value()}), c.trim) << c.what;
        // The playhead shows the frame at the mark, and playback stays paused.
        EXPECT_EQ(rig.preview->seeks.back(), c.inMark ? c.trim.first : c.trim.second) << c.what;
        EXPECT_FALSE(rig.preview->playing) << c.what;
        EXPECT_EQ(host.marks->dragging(), std::nullopt);
    }
}

TEST(RulerTrimMarks, ADragIsOneUndoStep) {
    AxisRig rig;
    rig.trim(2, 8);
    rig.settle();
    rig.m().resetHistory();
    AxisHost host(rig);
    host.show();
    rig.m().setTitles({ostrel::Title{}});  // pending when the drag starts: a step of its own
    test::drag(&host, host.at(2.05), {host.at(2.5), host.at(3), host.at(3.5)});
    EXPECT_EQ(rig.m().history().size(), 2u);
    rig.settle();
    ASSERT_EQ(rig.m().history().size(), 3u);
    EXPECT_EQ(rig.preview->trimStartValue, 3.5);
    rig.m().undo();
    EXPECT_EQ(rig.preview->trimStartValue, 2);
    EXPECT_EQ(rig.m().titles().size(), 1u);
}

TEST(RulerTrimMarks, ALockedVideoLaneMakesTheMarksInert) {
    AxisRig rig;
    rig.trim(2, 8);
    AxisHost host(rig);
    host.show();
    rig.m().setLocked(ostrel::TrackLane::video, true);
    AxisRig::turn();
    EXPECT_TRUE(host.marks->inert());
    EXPECT_NE(host.childAt(host.at(2.05).toPoint()), host.marks->mark(true));
    host.marks->dragMark(true, host.scale.surfaceX(5));
    EXPECT_EQ(rig.preview->trimStartValue, 2);
    EXPECT_TRUE(rig.preview->trimEnds.empty());

    rig.m().setLocked(ostrel::TrackLane::video, false);
    AxisRig::turn();
    EXPECT_EQ(host.childAt(host.at(2.05).toPoint()), host.marks->mark(true));
}

TEST(RulerTrimMarks, SayTheirPointsInTimelineSeconds) {
    AxisRig rig;
    rig.cards(3);
    rig.trim(2, 8);
    AxisHost host(rig);
    EXPECT_EQ(accessibleName(host.marks->mark(true)), "In point");
    EXPECT_EQ(accessibleValue(host.marks->mark(true)), "0:02.00");
    EXPECT_EQ(accessibleName(host.marks->mark(false)), "Out point");
    EXPECT_EQ(accessibleValue(host.marks->mark(false)), "0:08.00");
    EXPECT_EQ(host.marks->mark(true)->toolTip(), "In: drag to set where the export starts (I at the playhead)");
    // Between the marks the pointer reaches the ruler.
    EXPECT_EQ(host.childAt(host.at(5).toPoint()), host.ruler);
}

// How much the shade darkens the video row at a time (0: not at all).
int darkening(AxisHost& host, double t) {
    const QImage picture = host.grab().toImage();
    const QColor row = host.videoRow->palette().color(QPalette::Window);
    const QPoint p(int(host.at(t).x()), host.videoRow->geometry().center().y());
    return row.lightness() - picture.pixelColor(p).lightness();
}

TEST(TrimShade, ShadesOnlyTheTrimmedOffRecording) {
    AxisRig rig;
    rig.cards(3);
    AxisHost host(rig);
    host.show();
    for (double t : {-1.0, 1.0, 5.0, 9.5}) EXPECT_EQ(darkening(host, t), 0) << t;

    rig.trim(2, 8);
    AxisRig::turn();
    EXPECT_EQ(darkening(host, -1), 0);  // the opening card's part
    EXPECT_GT(darkening(host, 1), 40);
    EXPECT_EQ(darkening(host, 5), 0);
    EXPECT_GT(darkening(host, 9.5), 40);
    EXPECT_TRUE(host.shade->testAttribute(Qt::WA_TransparentForMouseEvents));
}

}  // namespace time_axis_test
}  // namespace nimbalo
