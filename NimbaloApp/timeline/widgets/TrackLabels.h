#pragma once
// The column of lane labels beside the timeline's rows, 140 points wide:
// one label per row of the panel's row list, each exactly as tall as its
// row, under the "Track" menu beside the ruler.
#include <QWidget>
#include <vector>

#include "NimbaloApp/timeline/PanelLayout.h"
#include "NimbaloApp/timeline/LaneLabels.h"

namespace nimbalo {

struct Features;
class LaneLabel;

class TrackLabels : public QWidget {
public:
    explicit TrackLabels(Features& features, QWidget* parent = nullptr);

    // Lays the labels out anew beside `rows` (content y, under the top inset).
    void setRows(const std::vector<PanelRow>& rows, const std::vector<LaneLabelSpec>& labels);
    const std::vector<LaneLabel*>& labels() const { return labels_; }
    // The label beside a row, if it has one.
    LaneLabel* label(PanelRowKind kind, int index = 0) const;
    // The "Track" menu, placed beside the ruler.
    void setTrackMenu(QWidget* menu);

private:
    Features& f_;
    std::vector<LaneLabel*> labels_;
};

}  // namespace nimbalo
