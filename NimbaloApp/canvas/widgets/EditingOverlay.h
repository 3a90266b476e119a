#pragma once
// The stage's editing overlay: the title handles and, over them, the
// selected zoom or blur area (left out while a photographic scene is in
// use). The pointer goes to the area first, then to the titles; a press
// that hits neither goes to the posing layer under the overlay (dragging
// the device or the empty canvas poses the scene), else to the canvas.
#include <QPointer>
#include <QWidget>

#include "NimbaloApp/canvas/widgets/AreasLayer.h"
#include "NimbaloApp/canvas/widgets/TitlesLayer.h"

namespace nimbalo {

class EditingOverlay final : public QWidget {
public:
    EditingOverlay(Features& features, CanvasPoints* points, Haptics* haptics, const ostrel::TitleMeasure* measure,
                   CursorStack* cursors, QWidget* parent = nullptr);

    void setShowsAreas(bool shows);
    bool showsAreas() const { return showsAreas_; }
    AreasLayer& areas() { return areas_; }
    TitlesLayer& titles() { return titles_; }
    // The layer lying under the overlay, at its place and size; none: nothing under it.
    void setUnder(QWidget* layer) { under_ = layer; }
    // The playhead moved: repaints when a handle or an area shows (or just stopped showing).
    void timeMoved();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool event(QEvent* event) override;

private:
    AreasLayer areas_;
    TitlesLayer titles_;
    bool showsAreas_ = true;
    bool followedTime_ = false;  // something showed at the last move of the playhead
    enum class Owner : uint8_t { none, areas, titles, under } owner_ = Owner::none;
    QPointer<QWidget> under_;
    QPointer<QWidget> grabbed_;  // the layer's widget that took the press
    QPointer<QWidget> hovered_;  // the layer's widget the pointer was last over

    QSizeF stage() const { return QSizeF(size()); }
    void hoverAt(std::optional<QPointF> p);
    // The layer's widget under `p`, when the layer shows.
    QWidget* underAt(QPointF p) const;
    // Sends `event`, taken at `p` in the overlay, to `to`; whether it took it.
    bool pass(QWidget* to, QEvent* event, QPointF p);
    void hoverUnder(QMouseEvent* event);
    void leaveUnder();
};

}  // namespace nimbalo
