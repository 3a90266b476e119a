// The header above the timeline: its layout at three widths, the tool
// kit, the transport, the zoom group and the add menus, and its pictures.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QToolButton>

#include "../WidgetApp.h"
#include "../shell/KitEvents.h"
#include "../model/ModelTestKit.h"
#include "NimbaloApp/timeline/AxisPreview.h"
#include "NimbaloApp/timeline/WindowAxis.h"
#include "NimbaloApp/timeline/widgets/AddTools.h"
#include "NimbaloApp/timeline/widgets/ClipTools.h"
#include "NimbaloApp/timeline/widgets/ModeToggle.h"
#include "NimbaloApp/timeline/widgets/SelectionTools.h"
#include "NimbaloApp/timeline/widgets/TimelineHeader.h"
#include "NimbaloApp/timeline/widgets/ToolModes.h"
#include "NimbaloApp/timeline/widgets/Transport.h"
#include "NimbaloApp/timeline/widgets/ZoomControls.h"
#include "NimbaloApp/timeline/widgets/ZoomSlider.h"
#include "support/Shots.h"

namespace nimbalo {
namespace timeline_header_gui_test {

struct HeaderRig : test::ModelRig {
    AxisPreview axis{*preview};
    explicit HeaderRig(bool footage = true) : test::ModelRig(footage) {
        ensureWidgetApplication();
        preview->durationValue = 20;
        preview->trimEndValue = 20;
        preview->timelineEndValue = 20;
        preview->cardTimingValue = ostrel::CardTiming(20);
    }
    static void turn() {
        for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    }
};

struct HeaderHost : QWidget {
    TimelineHeader* header;
    HeaderHost(HeaderRig& rig, int width) {
        setAutoFillBackground(true);
        QPalette p = palette();
        p.setColor(QPalette::Window, QColor(44, 46, 52));
        setPalette(p);
        header = new TimelineHeader(rig.f(), rig.axis, nullptr, this);
        resize(width, 44);
        header->setGeometry(0, 0, width, 44);
        show();
        HeaderRig::turn();
    }
    QRect placed(QWidget* w) const { return QRect(w->mapTo(header, QPoint(0, 0)), w->size()); }
};

// The groups' own widths, read from a header, so the widths below are
// chosen around them: wide enough for everything, narrow enough for the
// icons only, and too narrow for the full zoom group.
struct GroupWidths {
    int titled, icons, zoomFull, transport;
};

GroupWidths measure(HeaderRig& rig) {
    HeaderHost h(rig, 1200);
    return {h.header->left()->variant(0)->sizeHint().width(), h.header->left()->variant(1)->sizeHint().width(),
            h.header->right()->variant(0)->sizeHint().width(), h.header->transport()->sizeHint().width()};
}

TEST(TimelineHeader, AtThreeWidths) {
    HeaderRig rig;
    const GroupWidths g = measure(rig);
    ASSERT_LT(g.icons, g.titled);
    const int side = std::max(g.titled, g.zoomFull) + 20;
    {
        const int width = 2 * side + g.transport + 28 + 20;
        HeaderHost wide(rig, width);
        auto* t = wide.header->transport();
        EXPECT_EQ(wide.header->left()->chosen(), 0);   // titled menus
        EXPECT_EQ(wide.header->right()->chosen(), 0);  // the full zoom group
        EXPECT_NEAR(wide.placed(t).center().x(), width / 2.0, 1);
        const auto* add = static_cast<AddTools*>(wide.header->left()->variant(0)->findChild<QWidget*>("addTools"));
        ASSERT_TRUE(add);
        EXPECT_EQ(add->overlays()->text(), "Overlays");
        saveShot(wide, "timeline-header-wide.png");
    }
    {
        // The left share just short of the titled tools; centred while the
        // zoom side leaves the room.
        const int width = 28 + g.transport + 40 + g.zoomFull + g.titled - 4;
        HeaderHost narrower(rig, width);
        EXPECT_EQ(narrower.header->left()->chosen(), 1);  // icons only
        EXPECT_EQ(narrower.header->right()->chosen(), 0);
        // The share leaves the icon-only tools and the zoom group their 20 points.
        ASSERT_GE(g.titled - 4, std::max(g.zoomFull, 2 * g.icons - g.zoomFull));
        EXPECT_NEAR(narrower.placed(narrower.header->transport()).center().x(), width / 2.0, 1);
    }
    {
        // Not even the icons fit their share: the zoom group steps down and
        // the transport stands 20 points after the tools.
        const int width = 28 + g.transport + 40 + g.icons + g.zoomFull - 60;
        HeaderHost narrow(rig, width);
        EXPECT_EQ(narrow.header->left()->chosen(), 1);
        EXPECT_GE(narrow.header->right()->chosen(), 1);
        EXPECT_NEAR(narrow.placed(narrow.header->transport()).x(), 14 + g.icons + 20, 1);
        saveShot(narrow, "timeline-header-narrow.png");
    }
    // Three groups and nothing else.
    EXPECT_EQ(HeaderHost(rig, 900).header->layout()->count(), 3);
}

TEST(TimelineHeader, ToolKit) {
    HeaderRig rig;
    int clicks = 0;
    ModeToggle toggle("link", "Effects", "Keep together", [&] { ++clicks; });
    toggle.setOn(true);
    EXPECT_EQ(toggle.toolTip(), "Keep together · On");
    EXPECT_EQ(toggle.accessibleDescription(), "On");
    toggle.setOn(false);
    EXPECT_EQ(toggle.toolTip(), "Keep together · Off");
    toggle.click();
    EXPECT_EQ(clicks, 1);
    ToolModes modes(rig.f());
    EXPECT_EQ(modes.buttons()[0]->accessibleName(), "Select (V)");
    int writes = 0;
    auto watch = rig.m().window().bindableTimelineTool().addNotifier([&] { ++writes; });
    modes.buttons()[0]->click();  // the chosen tool: nothing written
    EXPECT_EQ(writes, 0);
    modes.buttons()[1]->click();
    EXPECT_EQ(rig.m().window().timelineTool(), TimelineTool::blade);
    // A still shows Split alone.
    rig.preview->still = true;
    ClipTools clips(rig.f(), rig.axis);
    EXPECT_FALSE(clips.modes()->isVisibleTo(&clips));
    EXPECT_TRUE(clips.split()->isVisibleTo(&clips));
    for (QToolButton* b : {clips.speed(), clips.freeze(), clips.deleteClip(), clips.pauses()})
        EXPECT_FALSE(b->isVisibleTo(&clips));
    // Three titles selected: "3 selected".
    std::vector<ostrel::Title> titles(3);
    rig.m().setTitles(titles);
    SelectionTools selection(rig.f());
    EXPECT_FALSE(selection.isVisibleTo(nullptr));
    rig.m().selectAllTimelineItems();
    selection.refresh();
    EXPECT_EQ(selection.count()->text(), "3 selected");
}

TEST(TimelineHeader, Transport) {
    HeaderRig rig;
    rig.preview->cardTimingValue = ostrel::CardTiming(20, 2, 0);
    rig.preview->timeValue = -1.5;
    Transport t(rig.f(), rig.axis);
    t.previousFrame()->click();
    EXPECT_DOUBLE_EQ(rig.preview->time(), -1.5);
    rig.preview->cardTimingValue = ostrel::CardTiming(20);
    rig.preview->timeValue = 0;
    t.previousFrame()->click();
    EXPECT_DOUBLE_EQ(rig.preview->time(), 0);
    rig.preview->timeValue = 20;
    t.nextFrame()->click();
    EXPECT_DOUBLE_EQ(rig.preview->time(), 20);
    // Back to the start is Home: the In point first, then the recording's start.
    EXPECT_EQ(t.start()->toolTip(), "Back to the start (Home)");
    rig.preview->trimTo(3, 7);
    for (const double lands : {3.0, 0.0, 3.0}) {
        rig.preview->playing = true;
        t.start()->click();
        EXPECT_FALSE(rig.preview->isPlaying());
        EXPECT_DOUBLE_EQ(rig.preview->time(), lands);
    }
    rig.preview->playing = true;
    rig.preview->rateValue = 1.5f;
    t.refresh();
    EXPECT_EQ(t.speed()->text(), "1.5×");
    EXPECT_TRUE(t.speed()->styleSheet().contains(t.palette().color(QPalette::Highlight).name()));
    rig.preview->rateValue = 1;
    t.refresh();
    EXPECT_EQ(t.speed()->text(), "1×");
    EXPECT_TRUE(t.speed()->styleSheet().contains(t.palette().color(QPalette::PlaceholderText).name()));
    EXPECT_EQ(t.play()->accessibleName(), "Pause");
}

TEST(TimelineHeader, TransportNoteButtonAndChip) {
    HeaderRig rig;
    Transport t(rig.f(), rig.axis);
    rig.m().window().setInspectorTab(InspectorTab::canvas);
    t.note()->click();
    EXPECT_EQ(rig.m().window().inspectorTab(), InspectorTab::notes);
    EXPECT_EQ(rig.f().notes.focus(), 1);

    // Two working notes: the chip tells of the first, its stop ends it.
    CutNote first;
    first.text = "Closer";
    CutNote second;
    second.status = "Moving the camera";
    rig.f().notes.setNotes({first, second});
    EXPECT_TRUE(t.note()->isHidden());
    ASSERT_FALSE(t.noteChip()->isHidden());
    EXPECT_EQ(t.noteStatus()->text(), "Reading the note\u2026");
    EXPECT_EQ(t.noteChip()->toolTip(), "\u201cCloser\u201d");
    EXPECT_EQ(t.noteStop()->toolTip(), "Stop this note");
    t.noteStop()->click();
    EXPECT_EQ(rig.f().notes.notes()[0].state, NoteState::stopped);
    EXPECT_EQ(t.noteStatus()->text(), "Moving the camera\u2026");
    t.noteStop()->click();
    EXPECT_TRUE(t.noteChip()->isHidden());
    EXPECT_FALSE(t.note()->isHidden());
}

// Counts the restyles (a style sheet set again re-polishes the widget) of
// the widgets inside `root`.
struct RestyleCount : QObject {
    QWidget* root;
    int restyles = 0;
    explicit RestyleCount(QWidget* r) : root(r) { qApp->installEventFilter(this); }
    ~RestyleCount() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject* o, QEvent* e) override {
        auto* w = qobject_cast<QWidget*>(o);
        if (w && root->isAncestorOf(w) && (e->type() == QEvent::StyleChange || e->type() == QEvent::Polish))
            ++restyles;
        return false;
    }
};

// The header follows the playhead, which moves every frame while playing:
// a move that changes nothing it shows restyles none of its controls, while
// playing and the tool still show at once.
TEST(TimelineHeader, APlayheadMoveRestylesNothing) {
    HeaderRig rig;
    AxisPreview followed(*rig.preview, previewWatch(*rig.preview, rig.m()));
    QWidget host;
    auto* header = new TimelineHeader(rig.f(), followed, nullptr, &host);
    host.resize(1400, 44);
    header->setGeometry(0, 0, 1400, 44);
    host.show();
    HeaderRig::turn();
    RestyleCount count(header);
    for (int i = 1; i <= 30; ++i) {
        rig.preview->timeValue = 0.1 * i;
        HeaderRig::turn();
    }
    EXPECT_EQ(count.restyles, 0);
    rig.preview->playing = true;
    HeaderRig::turn();
    EXPECT_EQ(header->transport()->play()->accessibleName(), "Pause");
    rig.m().window().setTimelineTool(TimelineTool::blade);
    HeaderRig::turn();
    ToolModes* modes = nullptr;
    for (QWidget* w : header->findChildren<QWidget*>())
        if (!modes) modes = dynamic_cast<ToolModes*>(w);
    ASSERT_TRUE(modes);
    QToolButton* blade = modes->buttons()[1];
    EXPECT_TRUE(blade->isChecked());
    EXPECT_TRUE(blade->styleSheet().contains(modes->palette().color(QPalette::Highlight).name()));
}

TEST(TimelineHeader, ZoomGroup) {
    HeaderRig rig;
    auto& w = rig.m().window();
    ZoomControls zoom(rig.f(), rig.axis, 0);
    w.setTimelineZoom(1.01);
    zoom.refresh();
    EXPECT_FALSE(zoom.zoomOut()->isEnabled());
    // Fit is enabled with a recording, as View › Fit Timeline and the palette's row are.
    ASSERT_TRUE(zoom.fit()->isEnabled());
    zoom.fit()->click();
    EXPECT_EQ(w.timelineZoom(), 1);
    w.setTimelineZoom(1.2);
    zoom.refresh();
    zoom.zoomOut()->click();
    EXPECT_EQ(w.timelineZoom(), 1);
    w.setTimelineZoom(10);
    zoom.zoomIn()->click();
    EXPECT_EQ(w.timelineZoom(), 12);
    zoom.refresh();
    EXPECT_FALSE(zoom.zoomIn()->isEnabled());
    w.setTimelineZoom(2.5);
    zoom.refresh();
    EXPECT_EQ(zoom.slider()->accessibleDescription(), "250 percent");
    // The effects switch shows no notice; the snapping switch does.
    zoom.effects()->click();
    EXPECT_FALSE(w.effectsFollowClips());
    EXPECT_FALSE(w.timelineNotice());
    zoom.snapping()->click();
    EXPECT_FALSE(w.snapping());
    EXPECT_TRUE(w.timelineNotice());
    EXPECT_FALSE(ZoomControls(rig.f(), rig.axis, 1).fit());
    EXPECT_FALSE(ZoomControls(rig.f(), rig.axis, 2).slider());
}

TEST(TimelineHeader, AddMenusNeedARecording) {
    HeaderRig rig(false);
    HeaderHost host(rig, 1400);
    const auto adds = host.header->findChildren<QWidget*>("addTools");
    ASSERT_EQ(adds.size(), 2);
    for (auto* w : adds) {
        auto* add = static_cast<AddTools*>(w);
        EXPECT_FALSE(add->overlays()->isEnabled());
        EXPECT_FALSE(add->animations()->isEnabled());
        EXPECT_FALSE(add->director()->isEnabled());
    }
}

// A press opens the menu below its button and returns at once (a menu run in
// a loop of its own would hold the press until it closed); the items are the
// window's own, made as it opens, and the button comes back up as it closes.
TEST(TimelineHeader, AddMenusOpenBelowTheirButtonsOnAPress) {
    HeaderRig rig;
    HeaderHost host(rig, 1400);
    const auto adds = host.header->findChildren<QWidget*>("addTools");
    ASSERT_FALSE(adds.empty());
    auto* add = static_cast<AddTools*>(adds.front());
    for (ToolMenuButton* b : {add->overlays(), add->animations()}) {
        SCOPED_TRACE(b->toolTip().toStdString());
        ASSERT_TRUE(b->isEnabled());
        QMenu* menu = b->dropMenu();
        kitevents::press(b, QRectF(b->rect()).center());
        EXPECT_TRUE(menu->isVisible());
        EXPECT_FALSE(menu->actions().isEmpty());
        EXPECT_GE(menu->geometry().top(), b->mapToGlobal(QPoint(0, b->height())).y());
        EXPECT_TRUE(b->isDown());
        menu->hide();
        HeaderRig::turn();
        EXPECT_FALSE(b->isDown());
        kitevents::press(b, QRectF(b->rect()).center());  // a later press opens it again
        EXPECT_TRUE(menu->isVisible());
        menu->hide();
        HeaderRig::turn();
    }
}

}  // namespace timeline_header_gui_test
}  // namespace nimbalo
