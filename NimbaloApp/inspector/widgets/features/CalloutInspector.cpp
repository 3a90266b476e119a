#include "NimbaloApp/inspector/widgets/features/CalloutInspector.h"

#include <QVBoxLayout>

#include "NimbaloApp/editing/Features.h"
#include "NimbaloApp/inspector/features/CalloutRules.h"
#include "NimbaloApp/inspector/widgets/InspectorButtons.h"
#include "NimbaloApp/inspector/widgets/InspectorSection.h"
#include "NimbaloApp/inspector/widgets/ItemPageKit.h"
#include "NimbaloApp/inspector/widgets/ValueSlider.h"
#include "NimbaloApp/inspector/widgets/features/CalloutRow.h"
#include "NimbaloApp/model/AppModel.h"

namespace nimbalo {

CalloutInspector::CalloutInspector(Features& window, Binding<ostrel::Callout> callout, double length, QWidget* parent)
    : QWidget(parent) {
    AppModel& model = window.model;
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    section_ = new InspectorSection("Callout", model.settingsStore(), InspectorSection::Options().withId("callout"), this);
    section_->setToolTip("Rings a control on the screen and names it beside the device, pinned to it as the device and "
                         "camera move");
    row_ = new CalloutRow(window, callout, section_);
    // The lead is read as the page is built; the page is built anew when the selection changes.
    const double lead = calloutrules::lead(model.query().cardTiming());
    starts_ = pageSlider("Starts", calloutrules::starts(callout, lead, length), calloutrules::startsRange(lead, length),
                         SliderFormat::seconds, std::nullopt, section_);
    length_ = pageSlider("Length", calloutrules::duration(callout), calloutrules::lengthRange(length),
                         SliderFormat::seconds, std::nullopt, section_);
    section_->addRow(row_);
    section_->addRow(starts_);
    section_->addRow(length_);
    column->addWidget(section_);
    Features* w = &window;
    const auto id = callout.get().id;
    delete_ = addDeleteRow(column, this, [w, id] { w->callouts.deleteCallout(id); });
    delete_->setText("Delete Callout");
    delete_->setAccessibleName("Delete Callout");
    column->addStretch(1);
}

}  // namespace nimbalo
