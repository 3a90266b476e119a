#pragma once
// The stage of a project window: the live preview fitted into the output's
// shape on a dark surface, with its shadow and rounded corners, the editing
// overlays laid exactly over it, the pick modes' layers and notices, file
// drops, and under it the timeline panel (edit mode) or the playback bar.
// A window without a recording shows the start screen instead. The view
// keeps no editing state: every click, drag and drop ends in the model.
//
// The shell builds one per mode and hands it the window's preview widget as
// `stage`; the canvas takes it over as its child.
#include <QPixmap>
#include <QPropertyNotifier>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "NimbaloApp/canvas/StageGeometry.h"
#include "NimbaloApp/canvas/StartScreen.h"
#include "NimbaloApp/canvas/widgets/EmptyCanvas.h"
#include "NimbaloApp/model/EditingPorts.h"
#include "NimbaloApp/editing/Haptics.h"
#include "NimbaloApp/model/CursorStack.h"
#include "NimbaloApp/model/ReduceMotion.h"
#include "NimbaloApp/model/Scheduler.h"
#include "OstrelKit/timeline/TitleMeasure.h"

class QMenu;

namespace ostrel {
struct PreviewFaces;
}

namespace nimbalo {

struct Features;
class CanvasNotice;
class EditingOverlay;
class PlaybackBar;
class SafeZonesOverlay;
class StageCatcher;
class ZoomAreaDrawer;

struct CanvasParts {
    QWidget* stage = nullptr;        // shows the preview's frames; none: an empty dark stage
    CanvasPoints* points = nullptr;  // where things lie in the rendered picture; none: nowhere
    // The window's live preview: its error text, and its playhead and
    // playing state trigger a refresh. None: refresh() by hand.
    const ostrel::PreviewFaces* preview = nullptr;
    CursorStack* cursors = nullptr;
    Haptics* haptics = nullptr;
    ReduceMotion* reduceMotion = nullptr;  // none: shape changes animate
    const ostrel::TitleMeasure* measure = nullptr;  // none: the title renderer
    StartScreen::ZeroTouchRun* zeroTouch = nullptr;  // the start screen's banner; none: no banner
    // Makes the layer that poses the scene, laid over the stage under the
    // editing overlay; none: nothing to pose.
    std::function<QWidget*(QWidget* parent)> posing;
    // Makes the notes' layer laid over the picture: the pointer, its banner
    // and the peeked picture; it shows and hides itself. None: no notes layer.
    std::function<QWidget*(QWidget* parent)> notePointer;
};

class CanvasView final : public QWidget {
public:
    CanvasView(Features& features, CanvasParts parts, bool showsTimeline, QWidget* parent = nullptr);
    ~CanvasView() override;

    // Reads the model and the preview again: what shows, where, and how.
    void refresh();
    // The stage's rectangle in this view (the output frame on screen).
    QRectF stageRect() const;
    // The output shape on screen: the one the window shows the preview at
    // (a share destination's), else the project's.
    ostrel::OutputAspect shownShape() const;
    bool showsTimeline() const { return showsTimeline_; }
    // The timeline panel under the stage; a stand-in until the timeline brings it.
    void setTimelinePanel(QWidget* panel);

    // ---- parts, for the shell's wiring and for tests
    QWidget* stage() const { return stage_; }
    EditingOverlay* editingOverlay() const { return editing_; }
    QWidget* posingLayer() const { return posing_; }
    QWidget* notePointer() const { return notePointer_; }
    ZoomAreaDrawer* drawer() const { return drawer_; }
    StageCatcher* focusCatcher() const { return focusCatcher_; }
    StageCatcher* tapCatcher() const { return tapCatcher_; }
    SafeZonesOverlay* safeZones() const { return safeZones_; }
    PlaybackBar* playbackBar() const { return playbackBar_; }
    QWidget* timelinePanel() const { return timeline_; }
    EmptyCanvas* startScreen() const { return startScreen_; }
    CanvasNotice* errorNotice() const { return errorNotice_; }
    CanvasNotice* drawingHint() const { return drawingHint_; }
    CanvasNotice* tapBar() const { return tapBar_; }
    // The stage's context menu (one item, "Copy Snapshot").
    std::unique_ptr<QMenu> stageMenu();
    // What a drop of these files does; whether it succeeded.
    bool drop(const std::vector<std::filesystem::path>& files);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void timeMoved();

    Features& features_;
    CanvasParts parts_;
    bool showsTimeline_;
    bool dropTargeted_ = false;
    bool hasRecording_ = false;
    StageGeometry::Morph morph_;
    std::optional<TaskHandle> frame_;  // the next step of a morph
    QSize maskSize_;                   // the stage's rounded corners were cut for this size
    // The surface and the stage's soft shadow, drawn once for their place:
    // the stage repaints with every preview frame, and the shadow's rings
    // beneath it cost more than the frame itself.
    QPixmap backdrop_;
    QRectF backdropStage_;
    bool backdropShadow_ = false;
    QRect backdropCovered_;  // the stage's own place, when it hides what is under it

    QWidget* stage_ = nullptr;
    EmptyCanvas* startScreen_ = nullptr;
    QWidget* posing_ = nullptr;
    QWidget* notePointer_ = nullptr;
    EditingOverlay* editing_ = nullptr;
    ZoomAreaDrawer* drawer_ = nullptr;
    StageCatcher* focusCatcher_ = nullptr;
    StageCatcher* tapCatcher_ = nullptr;
    SafeZonesOverlay* safeZones_ = nullptr;
    QWidget* dropHighlight_ = nullptr;
    CanvasNotice* errorNotice_ = nullptr;
    CanvasNotice* drawingHint_ = nullptr;
    CanvasNotice* tapBar_ = nullptr;
    QWidget* timeline_ = nullptr;
    PlaybackBar* playbackBar_ = nullptr;
    std::vector<QPropertyNotifier> watches_;

    QWidget* bottom() const;
    QRectF canvasArea() const;
    void watch();
    void follow(QSizeF shape);
    void step();
    void place();
    void placeNotices();
    void setDropTargeted(bool targeted);
};

}  // namespace nimbalo
