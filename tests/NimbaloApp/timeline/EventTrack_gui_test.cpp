// The event row on screen: its rows and hint, clicks, the marquee, bar
// drags with their snap tick, readout and guide, Option-clicks, diamonds,
// locked and switched-off lanes, key lane rows, accessibility, what makes
// it rebuild, its motion, and the screenshots of a full row and of a drag.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QMouseEvent>
#include <QProperty>

#include "../WidgetApp.h"
#include "EventRig.h"
#include "NimbaloApp/timeline/AxisPreview.h"
#include "NimbaloApp/timeline/widgets/EventTrack.h"
#include "support/FakeHaptics.h"
#include "support/FakeModifiers.h"
#include "support/Shots.h"

namespace nimbalo {
namespace event_track_gui_test {

using ostrel::Uuid;

struct TrackRig : test::EventRig {
    QProperty<int> previewChanges{0};  // trim, length or cards
    QProperty<int> playheadMoves{0};
    AxisPreview axis{*preview, watchValues({&previewChanges, &playheadMoves}), watchValues({&previewChanges})};
    fakes::FakeModifiers keys;
    fakes::FakeHaptics haptics;
    QWidget host;
    EventTrack* track;
    static constexpr int kTop = 40;

    TrackRig() : EventRig((ensureWidgetApplication(), 10)) {
        host.resize(1000, 320);
        host.setAutoFillBackground(true);
        track = new EventTrack(f(), axis, EventTrackServices{&keys, &haptics, nullptr, {}}, &host);
        track->setScale(TimelineScale::make(10, 1000));  // 100 points a second
        track->move(0, kTop);
        host.show();
    }
    void turn() {
        follow();
        track->refresh();
    }
    // Lets the row follow what changed, on its own.
    static void follow() {
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }
    void send(QEvent::Type type, QPointF at, Qt::MouseButtons held) {
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent e(type, at, track->mapToGlobal(at), button, held, Qt::NoModifier);
        QCoreApplication::sendEvent(track, &e);
    }
    void press(QPointF at) { send(QEvent::MouseButtonPress, at, Qt::LeftButton); }
    void moveTo(QPointF at) { send(QEvent::MouseMove, at, Qt::LeftButton); }
    void release(QPointF at) { send(QEvent::MouseButtonRelease, at, Qt::NoButton); }
    void click(QPointF at) {
        press(at);
        release(at);
        turn();
    }
    void drag(QPointF from, QPointF to, bool letGo = true) {
        press(from);
        moveTo((from + to) / 2);
        moveTo(to);
        if (letGo) release(to);
        turn();
    }
};

TEST(EventTrack, AnEmptyRowShowsOneRowAndAClickClearsTheSelection) {
    TrackRig rig;
    EXPECT_EQ(rig.track->height(), 24);
    EXPECT_EQ(rig.track->width(), 1000);
    // Its hint names the paste key as this desktop writes it.
    EXPECT_FALSE(saveShot(rig.host, "event-track-empty.png").empty());
    const auto t = rig.title(1, 1);
    rig.m().select(Selection::title(t));
    rig.m().updateTitles([](auto& l) { l.clear(); });
    rig.turn();
    rig.click({500, 12});
    EXPECT_FALSE(rig.m().selection());

    rig.title(1, 1);
    rig.callout(1, 1);
    rig.caption(1, 2);
    rig.turn();
    EXPECT_EQ(rig.track->rows(), 3);
    EXPECT_EQ(rig.track->height(), 80);
}

TEST(EventTrack, ClicksSelectAndShiftClicksToggle) {
    TrackRig rig;
    const auto a = rig.title(1, 1);
    const auto b = rig.title(3, 1);
    rig.turn();
    rig.click({150, 12});
    EXPECT_EQ(rig.m().selection(), Selection::title(a));
    rig.keys.held.shift = true;
    rig.click({350, 12});
    EXPECT_EQ(rig.m().allSelected().size(), 2u);
    rig.click({350, 12});
    EXPECT_EQ(rig.m().allSelected().size(), 1u);
    rig.keys.held.shift = false;
    (void)b;
}

TEST(EventTrack, TheMarqueeShowsPastThreePoints) {
    TrackRig rig;
    const auto a = rig.title(1, 1);
    rig.m().select(Selection::title(a));
    rig.turn();
    rig.drag({50, 5}, {53, 5});
    EXPECT_FALSE(rig.m().selection());
    rig.drag({50, 5}, {160, 10}, false);
    ASSERT_TRUE(rig.track->marquee());
    EXPECT_EQ(rig.m().selection(), Selection::title(a));
    rig.release({160, 10});
    EXPECT_FALSE(rig.track->marquee());
}

TEST(EventTrack, ABarDragSnapsWithOneTickAndShowsItsReadout) {
    TrackRig rig;
    rig.preview->timeValue = 4;
    const auto t = rig.title(1, 1.5);
    rig.turn();
    rig.drag({150, 12}, {446, 12}, false);  // start 3.96 s: 4 points from the playhead
    EXPECT_EQ(rig.m().titles()[0].start, 4);
    EXPECT_EQ(rig.haptics.ticks, 1);
    rig.moveTo({447, 12});
    EXPECT_EQ(rig.haptics.ticks, 1) << "one tick per catch";
    rig.release({447, 12});
    rig.turn();
    EXPECT_EQ(rig.m().selection(), Selection::title(t));
    EXPECT_EQ(rig.m().titles()[0].duration, 1.5);
    EXPECT_FALSE(rig.track->moves().groupOrigins());
}

TEST(EventTrack, EdgeDragsKeepTheShortestLength) {
    TrackRig rig;
    const auto s = rig.shot(1, 2);
    rig.turn();
    rig.drag({102, 12}, {400, 12});
    EXPECT_NEAR(rig.m().shots()[0].start, 2.2, 1e-9);
    EXPECT_NEAR(rig.m().shots()[0].duration, 0.8, 1e-9);
    (void)s;
}

TEST(EventTrack, OptionClickAddsAKeyOnACustomMoveAndSelectsATitle) {
    TrackRig rig;
    const auto move = rig.keyMove(1, 4, {0, 1});
    const auto title = rig.title(6, 2);
    rig.turn();
    rig.keys.holdOption(true);
    rig.click({300, 32});  // half way along the move (row 1, under the title's row), above its diamonds
    ASSERT_EQ(rig.m().shots()[0].keys.size(), 3u);
    EXPECT_NEAR(rig.m().shots()[0].keys[2].at, 0.5, 1e-9);
    rig.click({700, 12});
    EXPECT_EQ(rig.m().selection(), Selection::title(title));
    (void)move;
}

TEST(EventTrack, ADiamondClicksWithinTwoPointsAndRetimesAtThree) {
    for (double dx : {2.0, 3.0}) {
        TrackRig rig;
        const auto move = rig.keyMove(1, 4, {0, 0.5, 1});
        rig.turn();
        const QPointF diamond(300, 24 - 1 - 5);  // the key at 0.5
        const auto key = rig.m().shots()[0].keys[1].id;
        rig.drag(diamond, diamond + QPointF(dx, 0));
        if (dx == 2) {
            EXPECT_EQ(rig.m().window().selectedKeyframe(), key);
            EXPECT_EQ(rig.m().shots()[0].keys[1].at, 0.5);
        } else {
            EXPECT_FALSE(rig.m().window().selectedKeyframe());
            EXPECT_NEAR(rig.m().shots()[0].keys[1].at, 0.5 + 3.0 / 400, 1e-9);
        }
        (void)move;
    }
}

TEST(EventTrack, LockedLanesIgnoreThePointerAndOffLanesStillRespond) {
    TrackRig rig;
    const auto t = rig.title(1, 1);
    const auto c = rig.caption(1, 2);
    rig.m().setLocked(ostrel::TrackLane::titles, true);
    rig.m().setOff(ostrel::TrackLane::captions, true);
    rig.turn();
    rig.click({150, 12});
    EXPECT_FALSE(rig.m().selection());
    EXPECT_TRUE(rig.track->menuAt({150, 12}).empty());
    rig.drag({150, 12}, {300, 12});
    EXPECT_EQ(rig.m().titles()[0].start, 1);
    rig.click({150, 40});
    EXPECT_EQ(rig.m().selection(), Selection::caption(c));
    (void)t;
}

TEST(EventTrack, KeyLaneDiamondsSelectAndSeekWithoutAStep) {
    TrackRig rig;
    const auto move = rig.keyMove(1, 4, {0, 1});
    rig.m().select(Selection::shot(move));
    rig.m().window().setShowInspector(false);
    rig.turn();
    rig.settle();
    ASSERT_EQ(rig.track->rows(), 4);
    const auto steps = rig.steps();
    const auto key = rig.m().shots()[0].keys[1].id;
    rig.click({100 + 400 - 7, 28 + 12});  // Rotation lane, the key at 1
    rig.settle();
    EXPECT_EQ(rig.m().window().selectedKeyframe(), key);
    EXPECT_TRUE(rig.m().window().showInspector());
    ASSERT_FALSE(rig.preview->seeks.empty());
    EXPECT_EQ(rig.preview->seeks.back(), 5);
    EXPECT_EQ(rig.steps(), steps);
    const auto menu = rig.track->menuAt({100 + 400 - 7, 28 * 3 + 12});
    ASSERT_EQ(menu.size(), 1u);
    EXPECT_EQ(menu[0].title, "Remove Lens Keyframe");
}

TEST(EventTrack, EachBarLaneAndDiamondIsAnAccessibleChildWithNamedActions) {
    TrackRig rig;
    rig.title(0.1, 1);
    const auto move = rig.keyMove(3, 2, {0, 1});
    rig.turn();
    QAccessibleInterface* row = QAccessible::queryAccessibleInterface(rig.track);
    ASSERT_TRUE(row);
    ASSERT_EQ(row->childCount(), 4);  // the title, the move and its two diamonds
    QAccessibleInterface* bar = row->child(0);
    EXPECT_EQ(bar->text(QAccessible::Name), "Headline, 0:00.10 to 0:01.10");
    auto* actions = bar->actionInterface();
    ASSERT_TRUE(actions);
    EXPECT_TRUE(actions->actionNames().contains("Move Earlier"));
    actions->doAction("Move Earlier");
    EXPECT_NEAR(rig.m().titles()[0].start, 0, 1e-12);
    EXPECT_NEAR(rig.m().titles()[0].duration, 1, 1e-12);
    EXPECT_EQ(row->child(2)->text(QAccessible::Name), "Keyframe");
    (void)move;
}

TEST(EventTrack, ALaneRowIsAnElementHoldingItsDiamonds) {
    TrackRig rig;
    const auto move = rig.keyMove(1, 4, {0, 1});
    rig.m().select(Selection::shot(move));
    rig.turn();
    rig.settle();
    QAccessibleInterface* row = QAccessible::queryAccessibleInterface(rig.track);
    ASSERT_TRUE(row);
    ASSERT_EQ(row->childCount(), 6);  // the move, its two diamonds, and three lane rows
    QAccessibleInterface* rotation = row->child(3);
    EXPECT_EQ(rotation->text(QAccessible::Name), "Rotation keyframes");
    EXPECT_EQ(rotation->role(), QAccessible::Grouping);
    ASSERT_EQ(rotation->childCount(), 2);
    QAccessibleInterface* last = rotation->child(1);
    EXPECT_EQ(last->parent(), rotation);
    EXPECT_EQ(rotation->indexOfChild(last), 1);
    EXPECT_EQ(last->text(QAccessible::Name), "Rotation keyframe");
    EXPECT_EQ(last->role(), QAccessible::Button);
    EXPECT_EQ(rotation->childAt(last->rect().center().x(), last->rect().center().y()), last);

    const auto steps = rig.steps();
    auto* actions = last->actionInterface();
    ASSERT_TRUE(actions);
    actions->doAction(QAccessibleActionInterface::pressAction());
    rig.settle();
    EXPECT_EQ(rig.m().window().selectedKeyframe(), rig.m().shots()[0].keys[1].id);
    EXPECT_EQ(rig.preview->seeks.back(), 5);
    EXPECT_EQ(rig.steps(), steps);
    EXPECT_TRUE(last->state().selected);

    // The diamond's menu entry as an action: the lens values go from one
    // keyframe, then the only lens keyframe left keeps them.
    QAccessibleInterface* lens = row->child(5);
    EXPECT_EQ(lens->text(QAccessible::Name), "Lens keyframes");
    ASSERT_EQ(lens->childCount(), 2);
    auto* remove = lens->child(0)->actionInterface();
    ASSERT_TRUE(remove->actionNames().contains("Remove Lens Keyframe"));
    remove->doAction("Remove Lens Keyframe");
    EXPECT_FALSE(rig.m().window().timelineNotice());
    ASSERT_EQ(lens->childCount(), 1);
    lens->child(0)->actionInterface()->doAction("Remove Lens Keyframe");
    EXPECT_EQ(rig.m().window().timelineNotice().value_or(""), "These values need a keyframe somewhere in the move.");
}

TEST(EventTrack, RebuildsWhenWhatItShowsChangesNeverAsThePlayheadMoves) {
    TrackRig rig;
    const auto t = rig.title(1, 1);
    rig.turn();
    const int built = rig.track->rebuilds();
    for (double at : {0.5, 1.0, 1.5, 2.0}) {
        rig.preview->timeValue = at;
        rig.playheadMoves = rig.playheadMoves + 1;
        TrackRig::follow();
    }
    EXPECT_EQ(rig.track->rebuilds(), built) << "playing rebuilds nothing";
    rig.track->setScale(TimelineScale::make(10, 1000));
    EXPECT_EQ(rig.track->rebuilds(), built) << "the same scale again";

    rig.trimStart(0.5);
    rig.previewChanges = rig.previewChanges + 1;
    TrackRig::follow();
    EXPECT_EQ(rig.track->rebuilds(), built + 1) << "the trim moves the bars";
    EXPECT_NEAR(rig.track->events()[0].start, 1.5, 1e-9);
    rig.m().select(Selection::title(t));
    TrackRig::follow();
    EXPECT_EQ(rig.track->rebuilds(), built + 2);
    rig.track->setScale(TimelineScale::make(10, 500));
    EXPECT_EQ(rig.track->rebuilds(), built + 3);
    EXPECT_EQ(rig.track->width(), 500);
}

TEST(EventTrack, NewBarsFadeInOnTheSchedulerUnlessMotionIsReduced) {
    for (bool reduced : {false, true}) {
        TrackRig rig;
        rig.preview->reduceMotionValue = reduced;
        rig.title(1, 1);
        rig.turn();
        const auto t = rig.title(4, 1);
        TrackRig::follow();
        const std::string id = rig.track->events().back().id;
        const double now = rig.clock.now();
        if (reduced) {
            EXPECT_FALSE(rig.track->motion().moving(now));
            rig.clock.advance(1);
            EXPECT_EQ(rig.track->frames(), 0) << "no frames asked for";
            continue;
        }
        ASSERT_TRUE(rig.track->motion().look(id, now));
        EXPECT_EQ(rig.track->motion().look(id, now)->opacity, 0);
        rig.clock.advance(0.1);
        const auto halfway = rig.track->motion().look(id, rig.clock.now());
        ASSERT_TRUE(halfway);
        EXPECT_GT(halfway->opacity, 0.5);
        EXPECT_GE(rig.track->frames(), 5) << "a frame every sixtieth of a second";
        rig.clock.advance(1);
        EXPECT_FALSE(rig.track->motion().moving(rig.clock.now()));
        const int frames = rig.track->frames();
        rig.clock.advance(1);
        EXPECT_EQ(rig.track->frames(), frames) << "frames stop once it stands";
        (void)t;
    }
}

// ---- screenshots

TEST(EventTrackShots, AFullRow) {
    TrackRig rig;
    rig.title(0.3, 2.2, "Welcome to Trevanta");
    rig.callout(1.2, 2.5, "Tap here");
    rig.caption(0.5, 3.4, "Here is how it works");
    const auto move = rig.keyMove(3.2, 3.5, {0, 0.35, 1});
    auto shots = rig.m().shots();
    auto k = ostrel::CameraKeyframe::make(0.7);
    k.keyed = ostrel::CameraChannels::bit(ostrel::CameraChannel::yaw) |
              ostrel::CameraChannels::bit(ostrel::CameraChannel::zoom);
    shots[0].keys.push_back(k);
    rig.m().setShots(shots);
    rig.rotation(7.2, 0.9, -90);
    rig.censor(5.5, 8.8, "Email");
    rig.m().select(Selection::shot(move));
    rig.m().window().setSelectedKeyframe(shots[0].keys[1].id);
    rig.turn();
    rig.clock.advance(1);  // the new bars have faded in
    rig.host.resize(1000, TrackRig::kTop + rig.track->height() + 20);
    EXPECT_EQ(rig.track->rows(), 9);
    EXPECT_FALSE(saveShot(rig.host, "timeline-event-row.png").empty());
}

TEST(EventTrackShots, ADragWithItsReadoutGuideAndAMarquee) {
    TrackRig drag;
    drag.preview->timeValue = 4;
    drag.title(1, 1.5, "Intro");
    drag.title(6, 2, "Outro");
    drag.turn();
    drag.clock.advance(1);
    drag.drag({150, 12}, {446, 12}, false);

    TrackRig band;
    band.callout(1, 2, "First");
    band.callout(3.5, 2, "Second");
    band.caption(7, 9, "Not touched");
    band.turn();
    band.clock.advance(1);
    band.drag({50, 3}, {480, 20}, false);
    EXPECT_EQ(band.m().allSelected().size(), 2u);

    // Both rows side by side in one picture.
    QWidget sheet;
    sheet.resize(1000, 200);
    sheet.setAutoFillBackground(true);
    drag.host.setParent(&sheet);
    drag.host.setGeometry(0, 0, 1000, 100);
    band.host.setParent(&sheet);
    band.host.setGeometry(0, 100, 1000, 100);
    sheet.show();
    EXPECT_FALSE(saveShot(sheet, "timeline-event-drag.png").empty());
    drag.host.setParent(nullptr);
    band.host.setParent(nullptr);
}

}  // namespace event_track_gui_test
}  // namespace nimbalo
