#pragma once
// The suggested zooms on the timeline: one dashed pill per suggestion, from
// 0.6 s before its time to 1.6 s after (the span of a tap zoom), with a
// dismiss and an add button. The widget spans the scale's surface, 24
// points high, and follows the model and the preview on the next turn.
#include <QWidget>
#include <memory>
#include <vector>

#include "NimbaloApp/timeline/AxisPreview.h"
#include "NimbaloApp/timeline/TimelineScale.h"

namespace nimbalo {

struct Features;

class SuggestionTrack : public QWidget {
public:
    SuggestionTrack(Features& features, AxisPreview& preview, QWidget* parent = nullptr);

    void setScale(const TimelineScale& scale);
    // The suggestions shown, and their pills in the same order.
    const std::vector<double>& times() const { return times_; }
    std::vector<QWidget*> pills() const;

private:
    Features& features_;
    AxisPreview& preview_;
    TimelineScale scale_;
    std::vector<double> times_;
    std::shared_ptr<void> following_;
    void refresh();
};

}  // namespace nimbalo
