#pragma once
// The video row of the timeline: the recording's thumbnails (or its still
// picture), darkened outside the trim, the clips of the cut over them (or
// one cell for the whole recording), grab strips on the clips' edges, the
// two trim handles, the taps strip under the clips, the blade tool's layer,
// the skim line, and the live previews of its drags (VideoDrags). The row
// is the scale's width wide, time 0 at its left edge. What overhangs the
// row (labels over it, the skim line) is drawn by siblings in its parent.
// Everything is read again from the model and the preview on the turn
// after they change.
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "NimbaloApp/timeline/ClipMenus.h"
#include "NimbaloApp/timeline/PanelLayout.h"
#include "NimbaloApp/timeline/VideoDrags.h"
#include "NimbaloApp/timeline/widgets/SkimLine.h"

namespace nimbalo {

struct Features;
class AxisPreview;
class BladeLayer;
class CardTiles;
class ClipCell;
class ClipTransitionBadge;
class CursorStack;
class Filmstrip;
class Haptics;
class Modifiers;
class PauseHighlights;
class StillStrip;
class TapMarks;

class VideoTrack : public QWidget {
public:
    // `modifiers`: where Option is read (none: the desktop's keys);
    // `cursors`: where the blade's and grab areas' cursors go (none: the widgets' own).
    VideoTrack(Features& features, AxisPreview& preview, const Modifiers* modifiers = nullptr,
               CursorStack* cursors = nullptr, QWidget* parent = nullptr);
    ~VideoTrack() override;

    // The panel's video row over `surface`, made on the first call: placed
    // from the rows' video and taps rows, time 0 at `origin` (the rows' y
    // counted from it), under the card tiles `cards`; `modifiers` and
    // `cursors` as for the constructor, taken on the first call.
    static VideoTrack* place(QWidget* surface, Features& features, AxisPreview& preview, const TimelineScale& scale,
                             const std::vector<PanelRow>& rows, QPoint origin, CardTiles* cards,
                             const Modifiers* modifiers = nullptr, CursorStack* cursors = nullptr,
                             Haptics* haptics = nullptr);
    // Raises the overhanging siblings of the video row of `surface`, if any.
    static void raiseOverlaysIn(QWidget* surface);

    // The scale and the clip band's height; the taps strip goes until set again.
    void setScale(const TimelineScale& scale, double height);
    // The taps strip under the clips, `height` tall (0: none).
    void setTapRow(double height);
    // A sibling lying over the row (the card tiles): presses, hovers and
    // menus that miss what `hits` claims for it reach the row beneath.
    void setCover(QWidget* cover, std::function<bool(QPointF)> hits);
    // Keeps the overhanging siblings above the other rows of the parent.
    void raiseOverlays();
    void setMarkerHooks(clipmenus::MarkerHooks hooks);
    // Reads the model and the preview again (the row does so itself a turn
    // after they change).
    void refresh();

    const TimelineScale& scale() const { return scale_; }
    VideoDrags& drags() { return drags_; }
    const videorow::Segs& segs() const { return segs_; }
    std::vector<ClipCell*> cells() const;
    ClipCell* wholeCell() const { return whole_; }
    std::vector<QWidget*> edgeStrips() const;
    QWidget* trimHandle(bool start) const { return start ? startHandle_ : endHandle_; }
    std::vector<ClipTransitionBadge*> badges() const;
    Filmstrip* filmstrip() const { return film_; }
    StillStrip* stillStrip() const { return still_; }
    TapMarks* tapMarks() const { return taps_; }
    PauseHighlights* pauseHighlights() const { return pauses_; }
    SkimLine* skimLine() const { return skim_; }
    BladeLayer* blade() const { return blade_; }
    QWidget* dragPreview() const { return overlay_; }

    // The pointer over the row at content x, or gone.
    void hover(std::optional<double> x);
    // Draws the drags' live previews; the row's top is at `top`.
    void paintDrags(QPainter& painter, double top) const;

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Features& f_;
    AxisPreview& preview_;
    std::unique_ptr<Modifiers> ownModifiers_;
    VideoDrags drags_;
    CursorStack* cursors_;
    TimelineScale scale_;
    double height_ = 64;
    double tapsHeight_ = 0;
    videorow::Segs segs_;
    clipmenus::MarkerHooks hooks_;
    Filmstrip* film_;
    StillStrip* still_;
    QWidget* shade_;
    ClipCell* whole_;
    std::vector<ClipCell*> cells_;
    std::vector<ClipTransitionBadge*> badges_;
    std::vector<QWidget*> edges_;
    QWidget* startHandle_;
    QWidget* endHandle_;
    TapMarks* taps_;
    PauseHighlights* pauses_;
    BladeLayer* blade_;
    QPointer<QWidget> overlay_;
    QPointer<SkimLine> skim_;
    QPointer<QWidget> cover_;
    std::function<bool(QPointF)> coverHits_;
    QPointer<QWidget> forwardTo_;
    QPointer<QWidget> hoveredGrab_;  // the grab area under the covering tiles
    std::shared_ptr<void> following_;

    void dragChanged();
    void placeSiblings();
    void makeSiblings();
    void refreshCells(bool locked);
    void refreshEdges(bool locked);
    bool forward(QWidget* target, QMouseEvent* event, QPointF at);
    // Enter and leave for the grab areas, which the covering tiles hide from Qt.
    void hoverGrab(QWidget* under);
};

}  // namespace nimbalo
