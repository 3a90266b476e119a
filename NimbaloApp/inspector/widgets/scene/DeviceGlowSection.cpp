#include "NimbaloApp/inspector/widgets/scene/DeviceGlowSection.h"

#include <QVBoxLayout>

#include "NimbaloApp/editing/Features.h"
#include "NimbaloApp/inspector/widgets/InspectorColorRow.h"
#include "NimbaloApp/inspector/widgets/InspectorSection.h"
#include "NimbaloApp/inspector/widgets/ItemPageKit.h"
#include "NimbaloApp/inspector/widgets/ValueSlider.h"
#include "NimbaloApp/model/AppModel.h"

namespace nimbalo {

DeviceGlowSection::DeviceGlowSection(Features& window, ReduceMotion* reduceMotion, QWidget* parent)
    : QWidget(parent), rules_(window.model, window) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    section_ = new InspectorSection(
        "Glow", window.model.settingsStore(),
        InspectorSection::Options().withId("deviceGlow").withSwitch(rules_.glowSwitch()).withMotion(reduceMotion),
        this);
    section_->setToolTip(DeviceShadowSectionRules::kGlowHelp);
    section_->addRow(pageSlider("Strength", rules_.glowStrength(), {0, 1}, SliderFormat::percent,
                                DeviceShadowSectionRules::kGlowStart, section_));
    section_->addRow(new InspectorColorRow("Colour", "Glow colour", rules_.glowColour(), nullptr, section_));
    column->addWidget(section_);
}

}  // namespace nimbalo
