#pragma once
// The blade tool's click surface over a row: a red cutting line follows the
// pointer while it hovers, and a click hands the time under the pointer to
// the owner's cut. The owner decides when the layer is there and what a cut
// does. The layer is the scale's `width` wide (time 0 at its left edge) and
// the row's height tall; the line overhangs the row by 4 points above and
// below, so it is drawn in a host around the row (the layer's parent, or the
// timeline's area when the row hands it one), clipped there, and takes no hits.
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

#include "NimbaloApp/model/CursorStack.h"
#include "NimbaloApp/timeline/TimelineScale.h"

namespace nimbalo {

class BladeLayer : public QWidget {
public:
    using Cut = std::function<void(double seconds)>;

    // `cursors`: where the crosshair is pushed; none: the widget's own cursor.
    BladeLayer(Cut cut, CursorStack* cursors = nullptr, QWidget* parent = nullptr);
    ~BladeLayer() override;

    // Sizes the layer to the scale's width by `height`.
    void setScale(const TimelineScale& scale, double height);
    const TimelineScale& scale() const { return scale_; }
    // The pointer's x while it is over the layer.
    std::optional<double> pointer() const { return x_; }
    // The red line, shown only while the pointer is over the layer.
    QWidget* line() const { return line_; }
    // Draws the line in `host`, an ancestor of the layer, so its overhang
    // shows past a row no taller than the layer.
    void setLineHost(QWidget* host);

    // The gestures, as the events call them (tests drive them directly).
    void hover(double x);
    void leave();
    void click(double x);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

private:
    Cut cut_;
    TimelineScale scale_;
    double height_ = 0;
    std::optional<double> x_;
    std::optional<QPointF> pressed_;
    CursorClaim cursor_;
    QPointer<QWidget> line_;
    QPointer<QWidget> host_;

    void placeLine();
};

}  // namespace nimbalo
