#pragma once
// The playhead's display time and the video's display length, the time
// large ("0:03.20 of 0:15.00"). The time part is measured with the length's
// text, so the readout's width changes only when the length's text does,
// never while the time runs. Follows the preview on the next turn after a
// change.
#include <QFont>
#include <QWidget>
#include <memory>

#include "NimbaloApp/timeline/AxisPreview.h"
#include "NimbaloApp/timeline/widgets/AxisAccessible.h"

namespace nimbalo {

class TimeReadout : public QWidget, public AccessibleAxisView {
public:
    explicit TimeReadout(AxisPreview& preview, QWidget* parent = nullptr);

    // The shared fonts: the time's 15-point semibold, the total's 11-point regular.
    static const QFont& timeFont();
    static const QFont& totalFont();
    // The formatted display length, as last measured.
    const QString& total() const { return total_; }
    // Without the length a narrow header has no room for: the time alone.
    void setShowsTotal(bool shows);
    bool showsTotal() const { return showsTotal_; }
    // The width with or without the length.
    int widthWith(bool total) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }
    QAccessible::Role accessibleRole() const override { return QAccessible::StaticText; }
    QString accessibleValue() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    AxisPreview& preview_;
    QString total_;
    bool showsTotal_ = true;
    std::shared_ptr<void> following_;
    void changed();
};

// A thin slider over the whole output video, cards included: a click or drag
// seeks there (within 6 points of either end, the output's start or end),
// the preview stays paused while the mouse is down and plays again on
// release only when it was playing. Follows the preview on the next turn.
class Scrubber : public QWidget, public AccessibleAxisView {
public:
    explicit Scrubber(AxisPreview& preview, QWidget* parent = nullptr);

    bool resumesAfterDrag() const { return resumeAfterDrag_; }

    QSize sizeHint() const override;
    QAccessible::Role accessibleRole() const override { return QAccessible::Slider; }
    // Output times: "0:02.50 of 0:06.00".
    QString accessibleValue() const override;
    // Pauses and moves a second through the output, within it.
    bool accessibleStep(int direction) override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    AxisPreview& preview_;
    bool resumeAfterDrag_ = false;
    std::shared_ptr<void> following_;
    void seekTo(double x);
};

}  // namespace nimbalo
