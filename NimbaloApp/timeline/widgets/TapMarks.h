#pragma once
// The strip under the video row's clips: one orange mark per recorded tap
// or drag. A click jumps just before it and selects the tap. Faded while
// touch indicators are hidden; deaf to the pointer while the taps lane is
// locked. Each mark is an accessible element of its own, a button that jumps.
#include <QWidget>
#include <vector>

#include "NimbaloApp/timeline/TapMarksLayout.h"

namespace nimbalo {

class TapMarks : public QWidget {
public:
    TapMarks(Features& features, AxisPreview& preview, QWidget* parent = nullptr);
    // The scale and the strip's height; the strip is the scale's width wide.
    void setScale(const TimelineScale& scale, double height);
    void refresh();
    const std::vector<tapmarks::Mark>& marks() const { return marks_; }
    // The mark's capsule in this widget's coordinates.
    QRectF capsule(const tapmarks::Mark& mark) const;
    // The mark whose hit area holds `at`; -1 for none.
    int markAt(QPointF at) const;
    // A mark's click, as accessibility presses it; nothing while the lane is locked.
    void press(int index);
    bool locked() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool event(QEvent* event) override;

private:
    Features& f_;
    AxisPreview& preview_;
    TimelineScale scale_;
    std::vector<tapmarks::Mark> marks_;
};

}  // namespace nimbalo
