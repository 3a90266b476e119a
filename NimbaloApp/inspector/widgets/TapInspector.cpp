#include "NimbaloApp/inspector/widgets/TapInspector.h"

#include <QPointer>
#include <QVBoxLayout>

#include "NimbaloApp/editing/Features.h"
#include "NimbaloApp/inspector/TapFields.h"
#include "NimbaloApp/inspector/widgets/InspectorActions.h"
#include "NimbaloApp/inspector/widgets/InspectorButtons.h"
#include "NimbaloApp/inspector/widgets/InspectorGroupHeader.h"
#include "NimbaloApp/inspector/widgets/InspectorSection.h"
#include "NimbaloApp/inspector/widgets/InspectorValueRow.h"
#include "NimbaloApp/inspector/widgets/TapEffectsSections.h"
#include "NimbaloApp/model/AppModel.h"

namespace nimbalo {

TapInspector::TapInspector(Features& window, double time, QWidget* parent)
    : QWidget(parent), window_(window), time_(time) {
    content_ = rebuiltPage(this);
    QPointer<TapInspector> self(this);
    const auto later = [self] {
        if (self) self->refresh();
    };
    AppModel& model = window.model;
    watches_.on(model.bindableTouches(), later);
    watches_.on(model.bindableEdits(), later);
    watches_.on(model.bindableSelection(), later);
    watches_.on(model.bindableAlsoSelected(), later);
    refresh();
}

QWidget* TapInspector::makeContent(QWidget* parent, const std::string& noun) {
    section_ = nullptr;
    at_ = nullptr;
    zoom_ = callout_ = nullptr;
    effects_ = nullptr;
    delete_ = nullptr;
    if (noun.empty()) return nullptr;
    AppModel& model = window_.model;
    Features* w = &window_;
    const double time = time_;
    auto* box = new QWidget(parent);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    section_ = new InspectorSection(QString::fromStdString(noun), model.settingsStore(),
                                    InspectorSection::Options().withId("tap"), box);
    at_ = new InspectorValueRow("At", QString(), section_);
    section_->addRow(at_);
    zoom_ = symbolPill("plus.viewfinder", "Zoom to This Tap", section_);
    zoom_->setToolTip("Adds a camera zoom framing this tap");
    connect(zoom_, &QAbstractButton::clicked, box, [w, time] { w->selection.zoomToTap(time); });
    section_->addRow(zoom_);
    if (noun == "Tap") {
        callout_ = symbolPill("text.badge.plus", "Add Callout", section_);
        callout_->setToolTip("Rings the control this tap hit and names it beside the device, leading up to the tap");
        connect(callout_, &QAbstractButton::clicked, box, [w, time] { w->callouts.startAdding(time); });
        section_->addRow(callout_);
    }
    column->addWidget(section_);
    column->addWidget(new InspectorGroupHeader("All Taps", box));
    effects_ = new TapEffectsSections(window_, box);
    column->addWidget(effects_);
    delete_ = addDeleteRow(column, box, [w] { w->items.deleteAllSelected(); });
    return box;
}

void TapInspector::refresh() {
    AppModel& model = window_.model;
    const auto track = TapFields::found(model.touches(), model.edits(), time_);
    noun_ = track ? TapFields::noun(*track) : std::string();
    content_->show(noun_, [this](QWidget* parent) { return makeContent(parent, noun_); });
    if (!track) return;
    at_->setValue(QString::fromStdString(TapFields::atText(time_, model.query().trimStart())));
    delete_->setText(QString::fromStdString(window_.selection.deleteLabel(noun_, "Taps")));
    delete_->updateGeometry();
}

}  // namespace nimbalo
