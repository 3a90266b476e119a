// The video row as a widget: what it holds for the cut and the media, its
// clicks, drags and menus, the taps strip, the skim line, the cover that
// lets the row's clicks through, and its pictures.
#include <gtest/gtest.h>

#include <QAccessible>

#include <QContextMenuEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>
#include <functional>

#include "NimbaloApp/editing/EditRefusal.h"
#include "../WidgetApp.h"
#include "../editing/EditingRig.h"
#include "NimbaloApp/timeline/AxisPreview.h"
#include "NimbaloApp/timeline/ClipMenus.h"
#include "NimbaloApp/timeline/widgets/ClipMenuPopup.h"
#include "NimbaloApp/timeline/widgets/BladeLayer.h"
#include "NimbaloApp/timeline/widgets/ClipCell.h"
#include "NimbaloApp/timeline/widgets/Filmstrip.h"
#include "NimbaloApp/timeline/widgets/SkimLine.h"
#include "NimbaloApp/timeline/widgets/StillStrip.h"
#include "NimbaloApp/timeline/widgets/TapMarks.h"
#include "NimbaloApp/timeline/widgets/VideoTrack.h"
#include "support/FakeModifiers.h"
#include "support/Shots.h"

namespace nimbalo {
namespace video_track_gui_test {

using ostrel::EditSegment;

// A 10 s recording over 500 points (50 a second) in a host with room above
// the row for the drags' labels.
// The application comes before the rig's widgets.
struct VideoApp {
    VideoApp() { ensureWidgetApplication(); }
};

struct VideoRig : VideoApp, test::EditingRig {
    QProperty<int> previewChanges{0};
    AxisPreview axis{*preview, watchValues({&previewChanges})};
    fakes::FakeModifiers keys;
    QWidget host;
    VideoTrack* track;

    explicit VideoRig(double width = 500, double length = 10) {
        ensureWidgetApplication();
        m().setSourceDuration(length);
        m().setFootage(ostrel::Footage::single("/clips/Take 3.mov", length));
        preview->durationValue = length;
        preview->trimEndValue = length;
        preview->primaryDurationValue = length;
        preview->cardTimingValue = ostrel::CardTiming(length);
        settle();
        m().resetHistory();
        host.resize(int(width) + 40, 150);
        host.setAutoFillBackground(true);
        QPalette p = host.palette();
        p.setColor(QPalette::Window, QColor(40, 42, 48));
        p.setColor(QPalette::WindowText, QColor(235, 235, 240));
        p.setColor(QPalette::Highlight, QColor(10, 132, 255));
        host.setPalette(p);
        track = new VideoTrack(f(), axis, &keys, nullptr, &host);
        track->move(20, 50);
        track->setScale(TimelineScale::make(length, width), 64);
        track->raiseOverlays();
        host.show();
    }
    void useCut(std::vector<EditSegment> segments) {
        ostrel::EditList list;
        list.segments = std::move(segments);
        m().setEdits(list);
        preview->durationValue = list.duration();
        preview->trimStartValue = 0;
        preview->trimEndValue = list.duration();
        preview->cardTimingValue = ostrel::CardTiming(list.duration());
        changed();
    }
    void changed() {
        previewChanges = previewChanges + 1;
        turn();
    }
    static void turn() {
        for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    }
    static void send(QWidget* w, QEvent::Type type, QPointF at, Qt::MouseButtons buttons = Qt::LeftButton) {
        QMouseEvent e(type, at, w->mapToGlobal(at), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                      buttons, Qt::NoModifier);
        QCoreApplication::sendEvent(w, &e);
    }
    static void tap(QWidget* w, QPointF at) {
        send(w, QEvent::MouseButtonPress, at);
        send(w, QEvent::MouseButtonRelease, at, Qt::NoButton);
    }
};

TEST(VideoTrack, WithoutACutOneWholeRecordingCellSpansTheRow) {
    VideoRig rig;
    ASSERT_TRUE(rig.track->wholeCell()->isVisible());
    EXPECT_EQ(rig.track->wholeCell()->geometry(), QRect(0, 0, 500, 64));
    EXPECT_TRUE(rig.track->cells().empty());
    EXPECT_EQ(rig.track->wholeCell()->chip().name, "Take 3");
    EXPECT_EQ(rig.track->wholeCell()->chip().seconds, 10);
    EXPECT_EQ(rig.track->wholeCell()->accessibleName(), "Video clip");
    VideoRig::tap(rig.track->wholeCell(), {200, 30});
    EXPECT_EQ(rig.m().selectedClip(), 0);
    VideoRig::tap(rig.track->wholeCell(), {200, 30});
    EXPECT_EQ(rig.m().selectedClip(), std::nullopt);
}

TEST(VideoTrack, AClickWhileSkimmingLeavesThePlayheadThere) {
    VideoRig rig;
    rig.preview->timeValue = 1;
    rig.preview->playing = true;
    rig.track->hover(250);  // 5 s
    EXPECT_EQ(rig.f().hover.skimAnchor(), 1);
    EXPECT_EQ(rig.preview->timeValue, 5);
    VideoRig::tap(rig.track->wholeCell(), {250, 30});
    EXPECT_FALSE(rig.f().hover.skimAnchor());
    rig.track->hover(std::nullopt);  // the pointer leaves: nothing to put back
    EXPECT_EQ(rig.preview->timeValue, 5);
    EXPECT_FALSE(rig.preview->playing);
}

TEST(VideoTrack, TheTrimHandlesStandAtTheTrimAndShowForStillsToo) {
    VideoRig rig;
    rig.preview->trimStartValue = 2;
    rig.preview->trimEndValue = 8;
    rig.changed();
    // 5 points of reach on either side of each 10-point handle.
    EXPECT_EQ(rig.track->trimHandle(true)->geometry(), QRect(95, 0, 20, 64));
    EXPECT_EQ(rig.track->trimHandle(false)->geometry(), QRect(385, 0, 20, 64));
    rig.preview->still = true;
    rig.changed();
    EXPECT_FALSE(rig.track->wholeCell()->isVisible());
    EXPECT_TRUE(rig.track->stillStrip()->isVisible());
    EXPECT_FALSE(rig.track->filmstrip()->isVisible());
    EXPECT_TRUE(rig.track->trimHandle(true)->isVisible());
}

TEST(VideoTrack, TheStillStripSaysHowLongTheStillPlaysAndSelectsIt) {
    VideoRig rig;
    rig.preview->still = true;
    rig.preview->primaryDurationValue = 4.6;
    rig.f().hover.skim(2);
    rig.changed();
    StillStrip* strip = rig.track->stillStrip();
    EXPECT_EQ(strip->lengthButton()->text(), "Shows for 5 s");
    EXPECT_EQ(strip->lengthButton()->toolTip(), "How long the screenshot plays");
    VideoRig::tap(strip, {400, 30});
    EXPECT_EQ(rig.m().selectedClip(), 0);
    EXPECT_TRUE(rig.f().hover.skimAnchor());  // the still strip leaves the skim alone
    VideoRig::tap(strip, {400, 30});
    EXPECT_EQ(rig.m().selectedClip(), std::nullopt);
    rig.m().window().setTimelineTool(TimelineTool::blade);
    rig.changed();
    EXPECT_FALSE(rig.track->blade()->isVisible());  // no blade on a still
}

TEST(VideoTrack, APressOnTheStartHandleTrimsThereAndLightsBoth) {
    VideoRig rig;
    QWidget* handle = rig.track->trimHandle(true);
    VideoRig::send(handle, QEvent::MouseButtonPress, {double(150 - handle->x()), 30});
    EXPECT_EQ(rig.track->drags().trimming(), true);
    EXPECT_DOUBLE_EQ(rig.preview->trimStartValue, 3);
    VideoRig::send(handle, QEvent::MouseButtonRelease, {5, 30}, Qt::NoButton);
    EXPECT_FALSE(rig.track->drags().trimming());
}

TEST(VideoTrack, OneClipHasNoStripsOrDrag) {
    VideoRig rig;
    rig.useCut({EditSegment::make(0, 10)});
    ASSERT_EQ(rig.track->cells().size(), 1u);
    EXPECT_FALSE(rig.track->wholeCell()->isVisible());
    EXPECT_TRUE(rig.track->edgeStrips().empty());
    EXPECT_FALSE(rig.track->cells()[0]->draggable());
}

TEST(VideoTrack, ThreeClipsTheLastFrozenHaveLeadingStripsOnTwoAndTrailingOnAll) {
    VideoRig rig;
    rig.useCut({EditSegment::make(0, 3), EditSegment::make(3, 6), EditSegment::make(6, 6, 1, true, 4)});
    std::vector<QString> names;
    for (auto* strip : rig.track->edgeStrips()) names.push_back(strip->accessibleName());
    EXPECT_EQ(names, (std::vector<QString>{"Clip end", "Clip start", "Clip end", "Clip start", "Clip end"}));
    EXPECT_TRUE(rig.track->cells()[1]->draggable());
    EXPECT_EQ(rig.track->cells()[2]->chip().speed, "Freeze");
}

TEST(VideoTrack, ALockedVideoLaneTakesTheRowsEditsAway) {
    VideoRig rig;
    rig.m().window().setTimelineTool(TimelineTool::blade);
    rig.m().setLocked(ostrel::TrackLane::video, true);
    rig.changed();
    EXPECT_FALSE(rig.track->trimHandle(true)->isVisible());
    EXPECT_FALSE(rig.track->blade()->isVisible());
    VideoRig::tap(rig.track->wholeCell(), {100, 30});
    EXPECT_EQ(rig.m().selectedClip(), std::nullopt);
    EXPECT_EQ(rig.m().window().timelineNotice(),
              "Video is locked. Unlock it beside its name on the timeline to change it.");
    rig.m().setLocked(ostrel::TrackLane::video, false);
    rig.useCut({EditSegment::make(0, 5), EditSegment::make(5, 10)});
    EXPECT_TRUE(rig.track->blade()->isVisible());
    rig.m().setLocked(ostrel::TrackLane::video, true);
    rig.changed();
    EXPECT_TRUE(rig.track->edgeStrips().empty());
    EXPECT_FALSE(rig.track->cells()[0]->draggable());
}

TEST(VideoTrack, CellsChipsAndTheTransitionBadge) {
    VideoRig rig;
    rig.useCut({EditSegment::make(0, 3), EditSegment::make(3, 7, 2), EditSegment::make(7, 10)});
    refused(rig.m(), rig.f().clips.setTransition(ostrel::TransitionKind::flip, 2));
    rig.changed();
    const auto cells = rig.track->cells();
    ASSERT_EQ(cells.size(), 3u);
    EXPECT_EQ(cells[1]->accessibleName(), "Clip 2, 2\u00d7");
    EXPECT_EQ(cells[1]->chip().speed, "2\u00d7");
    EXPECT_EQ(cells[0]->chip().name, "Clip 1");
    ASSERT_EQ(rig.track->badges().size(), 1u);
    auto* badge = rig.track->badges()[0];
    EXPECT_EQ(badge->toolTip(), "Transition: Flip");
    // Centred on the cut into clip 3, at 5 s.
    EXPECT_EQ(badge->geometry().center().x() + 1, 250 + 0);
    VideoRig::tap(cells[2], {20, 40});
    EXPECT_EQ(rig.m().selectedClip(), 2);
    VideoRig::tap(cells[2], {20, 40});
    EXPECT_EQ(rig.m().selectedClip(), std::nullopt);
}

TEST(VideoTrack, ANarrowChipDropsNameThenLengthThenAll) {
    ensureWidgetApplication();
    ClipChip chip;
    chip.name = "Take 3";
    chip.seconds = 4.5;
    chip.speed = "2\u00d7";
    const auto pills = clipchip::candidates(chip.name);
    const double full = chip.pill(pills[0]).width() + 16;
    const double lengthOnly = chip.pill(pills[1]).width() + 16;
    const double labelOnly = chip.pill(pills[2]).width() + 16;
    ASSERT_GT(full, lengthOnly);
    ASSERT_GT(lengthOnly, labelOnly);
    EXPECT_EQ(chip.chosen(full), 0);
    EXPECT_EQ(chip.chosen(full - 1), 1);
    EXPECT_EQ(chip.chosen(lengthOnly - 1), 2);
    EXPECT_EQ(chip.chosen(labelOnly - 1), 3);
    chip.speed.reset();
    EXPECT_TRUE(chip.pill(pills[2]).isEmpty());
}

TEST(VideoTrack, ADragOnACellMovesTheClip) {
    VideoRig rig;
    rig.useCut({EditSegment::make(0, 3), EditSegment::make(3, 6), EditSegment::make(6, 10)});
    const auto first = rig.cut().segments[0].id;
    ClipCell* cell = rig.track->cells()[0];
    VideoRig::send(cell, QEvent::MouseButtonPress, {50, 30});
    VideoRig::send(cell, QEvent::MouseMove, {300, 30}, Qt::LeftButton);
    ASSERT_TRUE(rig.track->drags().moveDrag());
    VideoRig::send(cell, QEvent::MouseMove, {420, 30}, Qt::LeftButton);  // past the last clip's middle
    VideoRig::send(cell, QEvent::MouseButtonRelease, {420, 30}, Qt::NoButton);
    EXPECT_EQ(rig.cut().segments[2].id, first);
    EXPECT_EQ(rig.m().selectedClip(), 2);
}

TEST(VideoTrack, TheSkimLineFollowsTheSkimWithTheCardsLead) {
    VideoRig rig;
    rig.preview->cardTimingValue = ostrel::CardTiming(10, 2);
    rig.track->hover(100);
    rig.changed();
    ASSERT_TRUE(rig.track->skimLine()->isVisible());
    EXPECT_EQ(rig.track->skimLine()->text(), "0:03.50");
    EXPECT_EQ(rig.track->skimLine()->lineX(), 20 + 100);
    rig.track->hover(std::nullopt);
    rig.turn();
    EXPECT_FALSE(rig.track->skimLine()->isVisible());
}

TEST(VideoTrack, TapMarksLieUnderTheClipsAndJumpWhenClicked) {
    VideoRig rig;
    ostrel::TouchSet touches;
    touches.tracks = {ostrel::TouchSet::tap(0.1f, 0.5f, 0.5f)};
    rig.m().setTouches(touches);
    rig.track->setTapRow(16);
    EXPECT_EQ(rig.track->height(), 80);
    TapMarks* marks = rig.track->tapMarks();
    ASSERT_EQ(marks->marks().size(), 1u);
    EXPECT_EQ(marks->y(), 64);
    rig.preview->playing = true;
    VideoRig::tap(marks, {2, 8});
    EXPECT_EQ(rig.preview->seeks.back(), 0);
    EXPECT_FALSE(rig.preview->playing);
    EXPECT_EQ(rig.m().selection(), Selection::tap(marks->marks()[0].begin));
    // A locked taps lane keeps the marks but not their clicks.
    rig.m().setLocked(ostrel::TrackLane::taps, true);
    rig.turn();
    EXPECT_TRUE(marks->testAttribute(Qt::WA_TransparentForMouseEvents));
}

TEST(VideoTrack, EachTapMarkIsAnAccessibleButtonThatJumps) {
    VideoRig rig;
    ostrel::TouchSet touches;
    touches.tracks = {ostrel::TouchSet::tap(2.0f, 0.5f, 0.5f), ostrel::TouchSet::tap(6.0f, 0.5f, 0.5f)};
    rig.m().setTouches(touches);
    rig.track->setTapRow(16);
    TapMarks* marks = rig.track->tapMarks();
    QAccessibleInterface* strip = QAccessible::queryAccessibleInterface(marks);
    ASSERT_TRUE(strip);
    ASSERT_EQ(strip->childCount(), 2);
    QAccessibleInterface* second = strip->child(1);
    EXPECT_EQ(second->parent(), strip);
    EXPECT_EQ(strip->indexOfChild(second), 1);
    EXPECT_EQ(second->text(QAccessible::Name), "Tap at 0:06.00");
    EXPECT_EQ(second->text(QAccessible::Description), "Jumps to it and opens the tap settings");
    EXPECT_EQ(second->role(), QAccessible::Button);
    EXPECT_EQ(strip->childAt(second->rect().center().x(), second->rect().center().y()), second);
    second->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_NEAR(rig.preview->seeks.back(), 5.7, 1e-6);
    EXPECT_EQ(rig.m().selection(), Selection::tap(marks->marks()[1].begin));
    rig.turn();
    EXPECT_TRUE(second->state().selected);
    // Locked: the marks are still read out but press nothing.
    rig.m().setLocked(ostrel::TrackLane::taps, true);
    rig.m().select(std::nullopt);
    rig.turn();
    EXPECT_TRUE(second->actionInterface()->actionNames().isEmpty());
    second->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_FALSE(rig.m().selection());
}

TEST(VideoTrack, PressesThatMissTheCoverReachTheRow) {
    VideoRig rig;
    // A cover over the row claiming its first 50 points, as the card tiles claim theirs.
    QWidget cover(&rig.host);
    cover.setGeometry(rig.track->geometry());
    cover.show();
    bool coverHit = false;
    rig.track->setCover(&cover, [&](QPointF p) { return coverHit = p.x() < 50; });
    VideoRig::tap(&cover, {200, 30});
    EXPECT_EQ(rig.m().selectedClip(), 0);
    VideoRig::tap(&cover, {20, 30});
    EXPECT_TRUE(coverHit);
    EXPECT_EQ(rig.m().selectedClip(), 0);  // the cover's own press
    QMouseEvent hover(QEvent::MouseMove, QPointF(300, 30), cover.mapToGlobal(QPointF(300, 30)), Qt::NoButton,
                      Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&cover, &hover);
    EXPECT_EQ(rig.preview->timeValue, 6);
}

// Thumbnails of a made-up recording: a screen whose content scrolls.
std::vector<QImage> madeUpFilmstrip(int count) {
    std::vector<QImage> frames;
    for (int i = 0; i < count; ++i) {
        QImage img(90, 195, QImage::Format_ARGB32);
        QPainter p(&img);
        p.fillRect(img.rect(), QColor::fromHsv((200 + i * 9) % 360, 90, 235));
        p.fillRect(QRect(0, 0, 90, 22), QColor(30, 30, 40));
        for (int row = 0; row < 6; ++row) {
            const int y = 30 + ((row * 30 + i * 11) % 160);
            p.fillRect(QRect(8, y, 74, 20), QColor(255, 255, 255, 200));
            p.fillRect(QRect(12, y + 5, 30 + (row * 13 + i * 7) % 40, 4), QColor(60, 60, 80));
        }
        frames.push_back(img);
    }
    return frames;
}

// The row follows the preview itself, not only the axis it was given: the
// thumbnails once made, and the playhead, show on the next turn.
TEST(VideoTrack, TheFilmstripAndThePlayheadRefreshTheRowOnTheNextTurn) {
    VideoRig rig;
    const struct {
        const char* change;
        std::function<void()> make;
        size_t frames;
    } cases[] = {
        {"thumbnails made", [&] { rig.preview->makeFilmstrip(madeUpFilmstrip(12)); }, 12},
        {"more thumbnails", [&] { rig.preview->makeFilmstrip(madeUpFilmstrip(24)); }, 24},
        {"the playhead moves",
         [&] {
             rig.preview->filmstripValue = madeUpFilmstrip(6);
             rig.preview->seek(3);
         },
         6},
    };
    for (const auto& c : cases) {
        const size_t before = rig.track->filmstrip()->frames().size();
        c.make();
        EXPECT_EQ(rig.track->filmstrip()->frames().size(), before) << c.change << ": not inside the change";
        VideoRig::turn();
        EXPECT_EQ(rig.track->filmstrip()->frames().size(), c.frames) << c.change;
    }
}

// The picture's cut: 4 s, 6 s of recording at 2× and 3 s, 10 s in all.
void shotCut(VideoRig& rig) {
    rig.preview->filmstripValue = madeUpFilmstrip(24);
    rig.useCut({EditSegment::make(0, 4), EditSegment::make(4, 10, 2), EditSegment::make(10, 13)});
    refused(rig.m(), rig.f().clips.setTransition(ostrel::TransitionKind::flip, 2));
    ostrel::TouchSet touches;
    touches.tracks = {ostrel::TouchSet::tap(1, 0.5f, 0.5f), ostrel::TouchSet::tap(3.2f, 0.5f, 0.5f),
                      ostrel::TouchSet::tap(8.5f, 0.5f, 0.5f)};
    ostrel::TouchTrack drag;
    drag.points = {ostrel::TouchPoint{5, 0.2f, 0.2f}, ostrel::TouchPoint{6, 0.6f, 0.6f}};
    touches.tracks.push_back(drag);
    rig.m().setTouches(touches);
    rig.track->setScale(TimelineScale::make(10, 1000), 64);
    rig.track->setTapRow(16);
    rig.preview->trimStartValue = 2;
    rig.preview->trimEndValue = 8;
    rig.preview->cardTimingValue = ostrel::CardTiming(6, 2);
    rig.changed();
}

TEST(VideoTrackShots, TheRowWithClipsTrimTapsAndSkim) {
    VideoRig rig(1000, 16);
    shotCut(rig);
    rig.m().setSelectedClip(0);
    rig.track->hover(200);  // 2 s
    rig.changed();
    ASSERT_EQ(rig.track->skimLine()->text(), "0:03.50");
    ASSERT_FALSE(saveShot(rig.host, "timeline-video.png").empty());
}

TEST(VideoTrackShots, ASlipAndTheBlade) {
    VideoRig rig(1000, 16);
    shotCut(rig);
    rig.m().window().setTimelineTool(TimelineTool::blade);
    rig.keys.holdOption(true);
    const auto segs = rig.f().clips.clipSegments();
    // Clip 3 slipped 60 points left: 0.6 s later in the recording.
    rig.track->drags().clipChanged(2, 800, -60, segs);
    ASSERT_TRUE(rig.track->drags().slipDrag());
    ASSERT_TRUE(rig.f().clips.slipPreview(2, rig.track->drags().slipSeconds(2, -60)));
    rig.changed();
    rig.track->blade()->hover(150);
    rig.track->dragPreview()->update();
    ASSERT_FALSE(saveShot(rig.host, "timeline-video-slip.png").empty());
}

// The second clip's menu, drawn: its speeds, slip steps and delete act on it.
TEST(VideoTrackShots, TheClickedClipsMenu) {
    VideoRig rig(1000, 16);
    shotCut(rig);
    rig.preview->timeValue = 1;  // the playhead in the first clip
    const auto segs = rig.f().clips.clipSegments();
    std::unique_ptr<QMenu> menu(clipMenuFor(clipmenus::clipMenu(rig.f(), 1, segs[1].label), &rig.host));
    menu->setAttribute(Qt::WA_DeleteOnClose, false);
    QStringList titles;
    for (QAction* a : menu->actions()) titles << (a->isSeparator() ? "-" : a->text());
    EXPECT_EQ(titles.mid(0, 4), (QStringList{"Transition In", "Speed", "Slip", "Delete Clip"}));
    ASSERT_FALSE(saveShot(*menu, "timeline-clip-menu.png").empty());
    auto* half = menu->findChild<QAction*>("speed.0.5");
    ASSERT_TRUE(half);
    half->trigger();
    EXPECT_EQ(rig.cut().segments[1].speed, 0.5);
    EXPECT_EQ(rig.cut().segments[0].speed, 1);
}

}  // namespace video_track_gui_test
}  // namespace nimbalo
