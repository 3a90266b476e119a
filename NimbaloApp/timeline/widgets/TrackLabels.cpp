#include "NimbaloApp/timeline/widgets/TrackLabels.h"

#include <algorithm>

#include "NimbaloApp/timeline/widgets/LaneLabel.h"

namespace nimbalo {

TrackLabels::TrackLabels(Features& features, QWidget* parent) : QWidget(parent), f_(features) {
    setFixedWidth(int(PanelHeight::kLabelWidth));
}

void TrackLabels::setRows(const std::vector<PanelRow>& rows, const std::vector<LaneLabelSpec>& specs) {
    // Relaid on a later turn than any click of theirs, so they go at once.
    for (auto* l : labels_) delete l;
    labels_.clear();
    for (const auto& spec : specs) {
        const auto row = std::find_if(rows.begin(), rows.end(),
                                      [&](const PanelRow& r) { return r.kind == spec.row && r.index == spec.index; });
        if (row == rows.end()) continue;
        auto* label = new LaneLabel(f_, spec, this);
        // Leading inset 10, trailing 6, top inset 2 as the content's.
        label->setGeometry(10, int(PanelHeight::kTopInset + row->y), width() - 16, int(row->height));
        label->show();
        labels_.push_back(label);
    }
}

void TrackLabels::setTrackMenu(QWidget* menu) {
    trackMenu_ = menu;
    menu->setParent(this);
    menu->adjustSize();
    menu->move(6, int(PanelHeight::kTopInset) + (28 - menu->height()) / 2);
    menu->show();
}

LaneLabel* TrackLabels::label(PanelRowKind kind, int index) const {
    for (auto* l : labels_)
        if (l->spec().row == kind && l->spec().index == index) return l;
    return nullptr;
}

}  // namespace nimbalo
