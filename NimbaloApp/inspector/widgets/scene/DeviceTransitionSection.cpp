#include "NimbaloApp/inspector/widgets/scene/DeviceTransitionSection.h"

#include <QPointer>
#include <QVBoxLayout>

#include "NimbaloApp/editing/Features.h"
#include "NimbaloApp/inspector/widgets/InspectorSection.h"
#include "NimbaloApp/inspector/widgets/InspectorSegmented.h"
#include "NimbaloApp/inspector/widgets/ItemPageKit.h"
#include "NimbaloApp/inspector/widgets/scene/TransitionTiles.h"
#include "NimbaloApp/model/AppModel.h"

namespace nimbalo {

DeviceTransitionSection::DeviceTransitionSection(Features& window, Binding<bool> leaving,
                                                 ReduceMotion* reduceMotion, QWidget* parent, Scheduler& scheduler)
    : QWidget(parent), rules_(window.model, window), leaving_(std::move(leaving)), scheduler_(scheduler) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    section_ = new InspectorSection("Transition", window.model.settingsStore(),
                                    InspectorSection::Options().withMotion(reduceMotion), this);
    edge_ = InspectorSegmented::make<bool>(std::nullopt, leaving_, {{false, "In", {}, 0}, {true, "Out", {}, 0}},
                                           section_);
    section_->addRow(edge_);
    part_ = new RebuiltPart(section_);
    section_->addRow(part_);
    column->addWidget(section_);

    QPointer<DeviceTransitionSection> self(this);
    watch_ = leaving_.watch([self] {
        if (self) self->refresh();
    });
    refresh();
}

void DeviceTransitionSection::refresh() {
    const bool leaving = leaving_.get();
    part_->show(leaving ? "out" : "in", [this, leaving](QWidget* parent) {
        DeviceTransitionSectionRules* rules = &rules_;
        return new TransitionTiles(
            rules_.selection(leaving), TransitionTilesTable::noneTitle(leaving),
            [rules, leaving](const std::optional<TransitionChoice>& tile) { rules->preview(tile, leaving); }, parent,
            scheduler_);
    });
}

TransitionTiles* DeviceTransitionSection::tiles() const { return static_cast<TransitionTiles*>(part_->current()); }

}  // namespace nimbalo
