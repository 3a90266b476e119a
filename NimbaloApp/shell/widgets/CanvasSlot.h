#pragma once
// Where the canvas goes in a mode's layout: the stage (the window's live
// preview when it has one, else the canvas's stand-in), the controls that
// float over its corners, and in the edit mode the timeline under it.
#include <QWidget>

#include <memory>
#include <vector>

namespace ostrel {
struct PreviewFaces;
}

namespace nimbalo {

struct Features;
class CanvasPoints;
class CanvasView;
class CursorStack;
class Haptics;
class Modifiers;
class ReduceMotion;
class TimelineNoticeView;
struct MenuInputs;
namespace StartScreen {
class ZeroTouchRun;
}

// What the canvas of a window takes besides its model.
struct CanvasSeams {
    const ostrel::PreviewFaces* preview = nullptr;  // none: the canvas's stand-in
    CanvasPoints* points = nullptr;
    CursorStack* cursors = nullptr;
    Haptics* haptics = nullptr;
    ReduceMotion* reduceMotion = nullptr;
    StartScreen::ZeroTouchRun* zeroTouch = nullptr;  // none: no start-screen banner
    std::shared_ptr<const MenuInputs> menus;         // none: the timeline's own menu actions
    Modifiers* modifiers = nullptr;                  // none: the desktop's keys
};

class CanvasSlot final : public QWidget {
public:
    // Floating controls stand this far in from the stage's edges.
    static constexpr int kInset = 14;

    CanvasSlot(Features& window, const CanvasSeams& seams, bool showsTimeline, QWidget* parent = nullptr);

    // The stage: the canvas over the live preview, or the stand-in without a preview.
    QWidget* stage() const { return stage_; }
    CanvasView* canvas() const { return canvas_; }
    QWidget* timeline() const { return timeline_; }
    // The model's notice over a stage without a timeline, where the
    // timeline's own would be: above the playback bar, at the left.
    TimelineNoticeView* notice() const { return notice_; }
    // Lays `control` over the stage at its top left or top centre, at its size hint.
    void addOverlay(QWidget* control, Qt::Alignment where);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Overlay {
        QWidget* control;
        Qt::Alignment where;
    };
    QWidget* stage_ = nullptr;
    CanvasView* canvas_ = nullptr;
    QWidget* timeline_ = nullptr;
    std::vector<Overlay> overlays_;
    TimelineNoticeView* notice_ = nullptr;

    void place();
};

}  // namespace nimbalo
