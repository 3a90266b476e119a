// The whole editor as a new user meets it: empty settings and data folders,
// the application's own composition root over the real preview on the
// engine, a recording made here with taps and still stretches opened as the
// command line opens one. The first pass runs and says so; in Edit mode the
// canvas, the timeline and the inspector work on the one project together,
// driven by pointer events at the widgets' places. The window's picture is
// written to be looked at.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QScreen>
#include <QToolButton>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "EditorWholeRig.h"
#include "shell/KitEvents.h"
#include "NimbaloApp/canvas/widgets/CanvasView.h"
#include "NimbaloApp/canvas/widgets/EditingOverlay.h"
#include "NimbaloApp/documents/ProjectWindowController.h"
#include "NimbaloApp/editing/Features.h"
#include "NimbaloApp/inspector/widgets/AxisField.h"
#include "NimbaloApp/inspector/widgets/ItemPage.h"
#include "NimbaloApp/inspector/widgets/PositionControl.h"
#include "NimbaloApp/inspector/widgets/ShotInspector.h"
#include "NimbaloApp/inspector/widgets/TitleInspector.h"
#include "NimbaloApp/inspector/widgets/TitleTransformRows.h"
#include "NimbaloApp/model/AppModel.h"
#include "NimbaloApp/shell/widgets/CanvasSlot.h"
#include "NimbaloApp/shell/widgets/ModePages.h"
#include "NimbaloApp/shell/widgets/ModeSwitcher.h"
#include "NimbaloApp/shell/widgets/ProjectContent.h"
#include "NimbaloApp/shell/widgets/ProjectToolbar.h"
#include "NimbaloApp/shell/widgets/StatusArea.h"
#include "NimbaloApp/timeline/widgets/AddTools.h"
#include "NimbaloApp/timeline/widgets/EventTrack.h"
#include "NimbaloApp/timeline/widgets/TimelineHeader.h"
#include "NimbaloApp/timeline/widgets/TimelinePanel.h"
#include "support/EventPump.h"
#include "support/Shots.h"

namespace nimbalo {
namespace editor_whole_gpu_test {

using test::EditorWholeRig;
using test::findWidget;

// The bar of `kind` on the event row whose selection is `id`; its rectangle
// in the row.
std::optional<QRectF> barOf(EventTrack& row, const ostrel::Uuid& id) {
    const auto& events = row.events();
    for (const auto& item : row.accessibleItems())
        if (item.kind == EventTrack::AccessibleItem::bar && item.event < events.size() &&
            events[item.event].modelID == id)
            return item.rect;
    return std::nullopt;
}

// The text the inspector's position fields show now, "X Y".
QString positionText(PositionControl& position) {
    QString text;
    for (AxisField* field : position.axisFields()) text += field->scrub()->kitValue() + " ";
    return text.trimmed();
}

// A press, a drag in steps and a release at points of `w`.
void dragOn(QWidget* w, QPointF from, QPointF to) {
    kitevents::hover(w, from);
    kitevents::press(w, from);
    for (int i = 1; i <= 8; ++i) kitevents::drag(w, from + (to - from) * (i / 8.0));
    kitevents::release(w, to);
}

// A click where the pointer already rests, as a hand would make it.
void clickAt(QWidget* w, QPointF at) {
    kitevents::hover(w, at);
    kitevents::click(w, at);
}

TEST(EditorWhole, ANewUsersRecordingIsEditedOnCanvasTimelineAndInspectorTogether) {
    EditorWholeRig rig;
    ASSERT_EQ(rig.error, "");
    ASSERT_TRUE(rig.open()) << rig.error;
    ProjectWindowController& window = *rig.window;
    AppModel& m = rig.features().model;

    // ---- the first pass and its banner
    ASSERT_TRUE(fakes::pumpUntil([&] { return m.firstPassStep().has_value(); }, std::chrono::seconds(1200)))
        << "the first pass never ended; taps: " << m.touches().tracks.size();
    EXPECT_GE(m.touches().tracks.size(), 6u);  // the drawn taps were found in the picture
    EXPECT_FALSE(m.shots().empty());
    EXPECT_EQ(m.undoTitle(), "Undo Automatic Edit");
    // The first pass directs the camera as one flowing move; the user trades
    // it for the suggested zooms, one of which is clicked below.
    EXPECT_TRUE(rig.features().director.hasDirectorMove());
    StatusArea* status = window.toolbar()->statusArea();
    ASSERT_TRUE(fakes::pumpUntil([&] { return status->summaryBanner()->isVisible(); }))
        << "no banner for: " << rig.features().scans.directedSummary().value_or("(none)");
    EXPECT_EQ(status->summaryText()->text().toStdString(), rig.features().scans.directedSummary().value_or(""));
    EXPECT_FALSE(status->summaryText()->text().isEmpty());
    // The moves it told of deleted, the banner goes.
    m.setShots({});
    for (double t : rig.features().suggestions.zoomSuggestions()) rig.features().selection.addTapZoom(t);
    EXPECT_TRUE(fakes::pumpUntil([&] { return !status->summaryBanner()->isVisible(); }));
    rig.pause();

    // ---- Edit mode, as the switcher's segment sets it
    ProjectContent& content = *window.content();
    QToolButton* editSegment = window.toolbar()->modeSwitcher()->segment(AppMode::edit);
    ASSERT_TRUE(editSegment->isEnabled());
    clickAt(editSegment, QRectF(editSegment->rect()).center());
    ASSERT_TRUE(fakes::pumpUntil([&] { return content.page() == content.editPage() && !content.fading(); }));
    EXPECT_EQ(m.window().mode(), AppMode::edit);
    CanvasView* canvas = content.editPage()->canvas()->canvas();
    ASSERT_NE(canvas, nullptr);
    auto* panel = dynamic_cast<TimelinePanel*>(canvas->timelinePanel());
    ASSERT_NE(panel, nullptr) << "the edit canvas has no timeline panel";
    EventTrack* row = findWidget<EventTrack>(panel->content()->surface());
    ASSERT_NE(row, nullptr);
    // The item tab's page, made anew as the tab or the item changes.
    auto shownInspector = [&]() -> QWidget* {
        ItemPage* page = findWidget<ItemPage>(content.editPage()->inspector());
        return page && page->isVisible() ? page->inspector() : nullptr;
    };
    EditingOverlay* overlay = canvas->editingOverlay();
    rig.settle();

    // ---- a zoom bar clicked: its area on the canvas, its page in the inspector
    // A zoom after a stretch of no camera move, seen from within that
    // stretch, where the camera is wide and the device past its entrance.
    // A move eases in over its blend before it starts and out over its
    // blend after it ends: only the time between those rests wide.
    ostrel::CameraShot zoom;
    double wideAt = -1;
    double previousEnd = 0;
    auto shots = m.shots();
    std::sort(shots.begin(), shots.end(), [](const auto& a, const auto& b) { return a.start < b.start; });
    std::string moves;
    for (const auto& shot : shots) {
        moves += " " + std::to_string(shot.start) + "+" + std::to_string(shot.duration);
        const double easesIn = shot.start - shot.blend;
        if (shot.kind == ostrel::CameraMoveKind::zoomToArea && easesIn - previousEnd >= 0.5 && shot.start >= 2) {
            zoom = shot;
            wideAt = (previousEnd + easesIn) / 2;
            break;
        }
        previousEnd = std::max(previousEnd, shot.start + shot.duration + shot.blendOut.value_or(shot.blend));
    }
    ASSERT_GE(wideAt, 0) << "no zoom follows a wide stretch; the moves:" << moves;
    const auto zoomBar = barOf(*row, zoom.id);
    ASSERT_TRUE(zoomBar) << "no bar for the zoom at " << zoom.start;
    clickAt(row, zoomBar->center());
    rig.settle();
    ASSERT_TRUE(m.selection());
    EXPECT_EQ(*m.selection(), Selection::shot(zoom.id));
    ASSERT_TRUE(rig.seek(wideAt));
    ASSERT_TRUE(fakes::pumpUntil([&] { return dynamic_cast<ShotInspector*>(shownInspector()) != nullptr; }))
        << "the inspector shows no zoom page";
    const auto corners = overlay->areas().corners(QSizeF(overlay->size()));
    ASSERT_TRUE(corners) << "the zoom's area is not on the canvas";
    // Its label's corner stands on the stage. The new user's look frames the
    // device so closely that the rest of the area may reach past the stage.
    EXPECT_TRUE(QRectF(overlay->rect()).contains((*corners)[0]));
    ASSERT_TRUE(rig.rendered());

    window.resize(1440, 900);
    rig.settle();
    EXPECT_FALSE(saveShot(window, "editor-1440x900.png").empty());

    // ---- a title from "Overlays": a bar, a canvas handle, its page
    auto* header = panel->header();
    AddTools* add = findWidget<AddTools>(header->left()->variant(header->left()->chosen()));
    ASSERT_NE(add, nullptr);
    ASSERT_TRUE(add->overlays()->isEnabled());
    // One click opens the menu below its button, with no loop of its own.
    clickAt(add->overlays(), QRectF(add->overlays()->rect()).center());
    QMenu* menu = add->overlays()->dropMenu();
    ASSERT_TRUE(fakes::pumpUntil([&] { return menu->isVisible(); })) << "the Overlays menu did not open";
    {
        // At its button's lower left corner, kept on the screen: the window
        // is larger than the offscreen screen, whose edges push the menu in.
        const QRect placed = menu->geometry();
        const QPoint corner = add->overlays()->mapToGlobal(QPoint(0, add->overlays()->height()));
        const QRect screen = menu->screen()->availableGeometry();
        EXPECT_EQ(placed.left(), std::clamp(corner.x(), screen.left(), screen.right() - placed.width() + 1));
        EXPECT_TRUE(placed.top() >= corner.y() || placed.bottom() >= screen.bottom())
            << "the menu spans " << placed.top() << " to " << placed.bottom() << ", the button ends at " << corner.y()
            << ", the screen at " << screen.bottom();
    }
    QAction* titleItem = nullptr;
    for (QAction* a : menu->actions())
        if (a->text() == "Title") titleItem = a;
    ASSERT_NE(titleItem, nullptr);
    ASSERT_TRUE(titleItem->isEnabled());
    const size_t titlesBefore = m.titles().size();
    const int64_t stepBefore = m.historyPosition();
    clickAt(menu, QRectF(menu->actionGeometry(titleItem)).center());
    rig.settle();
    ASSERT_EQ(m.titles().size(), titlesBefore + 1);
    const ostrel::Title added = m.titles().back();
    ASSERT_TRUE(fakes::pumpUntil([&] { return m.historyPosition() > stepBefore; })) << "adding the title made no step";
    const int64_t addedStep = m.historyPosition();
    ASSERT_TRUE(m.selection());
    EXPECT_EQ(*m.selection(), Selection::title(added.id));
    ASSERT_TRUE(fakes::pumpUntil([&] { return barOf(*row, added.id).has_value(); })) << "the title has no bar";
    ASSERT_TRUE(fakes::pumpUntil([&] { return dynamic_cast<TitleInspector*>(shownInspector()) != nullptr; }))
        << "the inspector shows no title page";
    const auto handles = overlay->titles().handles(QSizeF(overlay->size()));
    const auto handle = std::find_if(handles.begin(), handles.end(),
                                     [&](const TitlesLayer::Handle& h) { return h.title.id == added.id; });
    ASSERT_NE(handle, handles.end()) << "the title has no handle on the canvas";
    EXPECT_TRUE(handle->selected);

    // ---- dragged on the canvas: the inspector's position follows
    auto* inspector = dynamic_cast<TitleInspector*>(shownInspector());
    PositionControl* position = inspector->transform()->position();
    ASSERT_NE(position, nullptr);
    const QString placedText = positionText(*position);
    const QPointF grip = handle->outline.boundingRect().center();
    const QPointF shift(overlay->width() * 0.12, overlay->height() * 0.2);
    dragOn(overlay, grip, grip + shift);
    rig.settle();
    const ostrel::Title moved = m.titles().back();
    EXPECT_GT(moved.x, added.x + 0.02);
    EXPECT_GT(moved.y, added.y + 0.02);
    inspector = dynamic_cast<TitleInspector*>(shownInspector());
    ASSERT_NE(inspector, nullptr);
    ASSERT_TRUE(fakes::pumpUntil([&] { return positionText(*inspector->transform()->position()) != placedText; }))
        << "the position fields still say " << placedText.toStdString();
    const QString movedText = positionText(*inspector->transform()->position());

    // ---- one Undo puts it back
    ASSERT_TRUE(fakes::pumpUntil([&] { return m.historyPosition() > addedStep; }))
        << "the drag made no step: " << m.undoTitle();
    ASSERT_TRUE(rig.undoFromMenu());
    rig.settle();
    ASSERT_EQ(m.titles().size(), titlesBefore + 1);
    EXPECT_FLOAT_EQ(m.titles().back().x, added.x);
    EXPECT_FLOAT_EQ(m.titles().back().y, added.y);
    inspector = dynamic_cast<TitleInspector*>(shownInspector());
    ASSERT_NE(inspector, nullptr);
    EXPECT_TRUE(fakes::pumpUntil([&] { return positionText(*inspector->transform()->position()) == placedText; }))
        << "after Undo the fields say " << positionText(*inspector->transform()->position()).toStdString()
        << ", dragged they said " << movedText.toStdString();
}

// The window's pictures render off the interface thread; a window closed
// while they do waits for the picture being drawn and makes no more, so no
// render outlives it (and none meets the GPU driver after its exit handler).
TEST(EditorWhole, AWindowClosedRightAfterOpeningLeavesNoPictureRendering) {
    EditorWholeRig rig;
    ASSERT_TRUE(rig.open()) << rig.error;
    // The motion tiles' renderer, and one of the tray's pictures being drawn.
    ASSERT_TRUE(fakes::pumpUntil([&] { return rig.pictureRenderers() >= 2; }))
        << rig.pictureRenderersMade() << " picture renderers made, " << rig.pictureRenderers() << " alive";
    const std::weak_ptr<AppModel> model = rig.features().sharedModel();
    rig.prompter.answers = {1};  // Don't Save
    rig.window->close();
    rig.window = nullptr;
    rig.document = nullptr;
    ASSERT_TRUE(fakes::pumpUntil([&] { return model.expired(); })) << "the window's model outlived its window";
    EXPECT_EQ(rig.pictureRenderers(), 0);
    EXPECT_TRUE(rig.documents->projects().empty());
}

}  // namespace editor_whole_gpu_test
}  // namespace nimbalo
