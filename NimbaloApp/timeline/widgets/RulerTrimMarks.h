#pragma once
// The trim's In and Out marks: yellow brackets on the ruler at the trim
// start and end, dragged to set where the export starts and ends. A drag
// pauses the preview, moves one bound by the preview's trim rule (never
// closer than 0.1 s to the other, never outside the recording), seeks to
// it, and records the state before it once; the model's delayed checkpoint
// makes the drag one undo step. The marks do not snap, and while the video
// lane is locked they take no hits at all. The widget spans the scale's
// surface; outside the marks it lets the pointer through.
#include <QWidget>
#include <array>
#include <memory>
#include <optional>

#include "NimbaloApp/timeline/AxisPreview.h"
#include "NimbaloApp/timeline/TimelineScale.h"

namespace nimbalo {

class AppModel;
class CursorStack;

class RulerTrimMarks : public QWidget {
public:
    // `cursors`: where the marks push their resize cursor; none: the widgets' own cursor.
    RulerTrimMarks(AppModel& model, AxisPreview& preview, CursorStack* cursors = nullptr, QWidget* parent = nullptr);

    void setScale(const TimelineScale& scale);
    const TimelineScale& scale() const { return scale_; }
    // The In mark (`start`) or the Out mark.
    QWidget* mark(bool start) const;
    // Which mark a drag moves: none between drags.
    std::optional<bool> dragging() const { return dragging_; }
    bool inert() const;

    // One change of a drag of a mark to surface x; endDrag ends the drag.
    void dragMark(bool start, double surfaceX);
    void endDrag();

private:
    AppModel& model_;
    AxisPreview& preview_;
    TimelineScale scale_;
    std::array<QWidget*, 2> marks_{};  // In, Out
    std::optional<bool> dragging_;
    std::shared_ptr<void> following_;

    void place();
};

// The shade over the rows where the recording is trimmed off, below the
// ruler; the cards' parts of the timeline are not shaded. Takes no hits.
class TrimShade : public QWidget {
public:
    explicit TrimShade(AxisPreview& preview, QWidget* parent = nullptr);
    // The scale and the timeline content's height, ruler included.
    void setScale(const TimelineScale& scale, double height);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    AxisPreview& preview_;
    TimelineScale scale_;
    double height_ = 0;
    std::shared_ptr<void> following_;
};

}  // namespace nimbalo
