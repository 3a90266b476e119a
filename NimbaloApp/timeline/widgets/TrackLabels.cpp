#include "NimbaloApp/timeline/widgets/TrackLabels.h"

#include <algorithm>
#include <vector>

#include "NimbaloApp/timeline/widgets/LaneLabel.h"

namespace nimbalo {

TrackLabels::TrackLabels(Features& features, QWidget* parent) : QWidget(parent), f_(features) {
    setFixedWidth(int(PanelHeight::kLabelWidth));
}

namespace {

bool laneLabelSpecsMatch(const LaneLabelSpec& a, const LaneLabelSpec& b) {
    return a.row == b.row && a.index == b.index && a.text == b.text && a.symbol == b.symbol && a.lane == b.lane &&
           a.deviceTrack == b.deviceTrack && a.dimmed == b.dimmed && a.highlighted == b.highlighted &&
           a.indent == b.indent && a.click == b.click && a.selects == b.selects;
}

}  // namespace

void TrackLabels::setRows(const std::vector<PanelRow>& rows, const std::vector<LaneLabelSpec>& specs) {
    const auto rowOf = [&](const LaneLabelSpec& spec) {
        return std::find_if(rows.begin(), rows.end(),
                            [&](const PanelRow& r) { return r.kind == spec.row && r.index == spec.index; });
    };
    std::vector<const LaneLabelSpec*> shown;
    for (const auto& spec : specs)
        if (rowOf(spec) != rows.end()) shown.push_back(&spec);
    // Leading inset 10, trailing 6, top inset 2 as the content's.
    const auto place = [&](LaneLabel* label) {
        const auto row = rowOf(label->spec());
        label->setGeometry(10, int(PanelHeight::kTopInset + row->y), width() - 16, int(row->height));
    };
    // The same labels (most edits change no lane): kept, moved and refreshed
    // rather than made again, which costs a window tens of milliseconds an edit.
    const bool same = shown.size() == labels_.size() &&
                      std::equal(shown.begin(), shown.end(), labels_.begin(), [](const LaneLabelSpec* s, LaneLabel* l) {
                          return laneLabelSpecsMatch(*s, l->spec());
                      });
    if (same) {
        for (auto* label : labels_) {
            place(label);
            label->refresh();
        }
        return;
    }
    // Relaid on a later turn than any click of theirs, so they go at once.
    for (auto* l : labels_) delete l;
    labels_.clear();
    for (const LaneLabelSpec* spec : shown) {
        auto* label = new LaneLabel(f_, *spec, this);
        place(label);
        label->show();
        labels_.push_back(label);
    }
}

void TrackLabels::setTrackMenu(QWidget* menu) {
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
