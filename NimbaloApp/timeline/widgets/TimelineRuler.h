#pragma once
// The 28-point strip above the timeline's rows: ticks and time labels across
// the whole timeline, counted from the output's first moment, and a click or
// drag that pauses and moves the playhead (it never snaps). The widget is
// the scale's surface: its left edge is the timeline's start.
#include <QWidget>

#include <memory>
#include <utility>
#include <vector>

#include "NimbaloApp/timeline/AxisPreview.h"
#include "NimbaloApp/timeline/TimelineScale.h"
#include "NimbaloApp/timeline/widgets/AxisAccessible.h"

class QPainter;

namespace nimbalo {

class TimelineRuler : public QWidget, public AccessibleAxisView {
public:
    explicit TimelineRuler(AxisPreview& preview, QWidget* parent = nullptr);

    // Takes the new scale and the surface's size.
    void setScale(const TimelineScale& scale);
    const TimelineScale& scale() const { return scale_; }
    // Draws every tick and label of the scale's span in a surface at the painter's origin;
    // a label that would run under one of `clear` (the trim marks' spans, surface x) is left out.
    static void paintTicks(QPainter& painter, const TimelineScale& scale, const QPalette& palette,
                           const std::vector<std::pair<double, double>>& clear = {});

    QSize sizeHint() const override;
    QAccessible::Role accessibleRole() const override { return QAccessible::Slider; }
    // "Playing" while playing, else the display time and length ("0:03.20 of 0:15.00").
    QString accessibleValue() const override;
    // Pauses and moves the playhead a second, within the timeline.
    bool accessibleStep(int direction) override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    AxisPreview& preview_;
    TimelineScale scale_;
    std::shared_ptr<void> following_;  // the trim: its marks keep their labels clear
    void seekTo(double x);
};

}  // namespace nimbalo
