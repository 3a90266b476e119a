#pragma once
// The playhead: a head in the ruler's lower half and a line down through all
// rows at the preview's time (at the skim anchor while the pointer skims, so
// skimming never moves it). The widget spans the scale's surface and takes
// no hits; its head is a small grip beside it, in the same parent and above
// it, that scrubs when dragged and leaves the preview paused.
#include <QPointer>
#include <QWidget>
#include <memory>
#include <optional>

#include "NimbaloApp/timeline/AxisPreview.h"
#include "NimbaloApp/timeline/TimelineScale.h"

namespace nimbalo {

class HoverPreviews;

class TimelinePlayhead : public QWidget {
public:
    // `parent` is required: the head's grip is made in it.
    TimelinePlayhead(AxisPreview& preview, HoverPreviews& hover, QWidget* parent);
    ~TimelinePlayhead() override;

    // The scale and the timeline content's height, ruler included.
    void setScale(const TimelineScale& scale, double height);
    // The time shown: the skim anchor while set and paused, else the preview's time.
    double shownTime() const;
    // Where the head's grip takes hits, in the parent's coordinates.
    QRect gripGeometry() const;
    QWidget* grip() const { return grip_; }
    // Pauses and seeks to the time at surface x, kept within the timeline.
    void scrubTo(double surfaceX);

protected:
    void paintEvent(QPaintEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    AxisPreview& preview_;
    HoverPreviews& hover_;
    TimelineScale scale_;
    double height_ = 0;
    double drawnAt_ = 0;  // column x last drawn
    QPointer<QWidget> grip_;
    std::shared_ptr<void> following_;

    QRectF columnRect(double columnX) const;
    void followTime();
    void placeGrip();
};

}  // namespace nimbalo
