#include "NimbaloApp/inspector/widgets/scene/DeviceShadowSection.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "NimbaloApp/editing/Features.h"
#include "NimbaloApp/inspector/widgets/AngleDial.h"
#include "NimbaloApp/inspector/widgets/InspectorSection.h"
#include "NimbaloApp/inspector/widgets/InspectorSegmented.h"
#include "NimbaloApp/inspector/widgets/ItemPageKit.h"
#include "NimbaloApp/inspector/widgets/ValueSlider.h"
#include "NimbaloApp/inspector/widgets/scene/DeviceGlowSection.h"
#include "NimbaloApp/inspector/widgets/scene/ShadowTintRow.h"
#include "NimbaloApp/model/AppModel.h"

namespace nimbalo {

DeviceShadowSection::DeviceShadowSection(Features& window, ReduceMotion* reduceMotion, QWidget* parent,
                                         Scheduler& scheduler)
    : QWidget(parent), rules_(window.model, window) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    section_ = new InspectorSection(
        "Shadow", window.model.settingsStore(),
        InspectorSection::Options().withSwitch(rules_.shadowSwitch()).withMotion(reduceMotion), this);

    auto* falls = InspectorSegmented::make<bool>(QStringLiteral("Falls"), rules_.below(),
                                                 {{false, "Behind", {}, 0}, {true, "Below", {}, 0}}, section_);
    falls->setToolTip("Behind: on a wall behind the device. Below: on a floor under it.");
    section_->addRow(falls);

    auto* light = new QWidget(section_);
    auto* row = new QHBoxLayout(light);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(14);
    auto* sliders = new QWidget(light);
    auto* stack = new QVBoxLayout(sliders);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(12);
    const ostrel::Style& resting = rules_.resting();
    stack->addWidget(pageSlider("Opacity", rules_.opacity(), {0, 1}, SliderFormat::percent, resting.shadowOpacity,
                                sliders));
    stack->addWidget(pageSlider("Softness", rules_.softness(), {0, 1}, SliderFormat::percent,
                                resting.shadowSoftness, sliders));
    stack->addWidget(pageSlider("Distance", rules_.distance(), {0.3f, 3}, SliderFormat::multiplier, 1.0f, sliders,
                                "How far behind (or under) the device the shadow falls"));
    row->addWidget(sliders, 1);
    row->addWidget(new AngleDial({"Light", rules_.lightAngle(), {-180, 180}, 70}, light), 0, Qt::AlignVCenter);
    section_->addRow(light);

    tints_ = new ShadowTintRow(window, section_, scheduler);
    section_->addRow(tints_);
    column->addWidget(section_);

    glow_ = new DeviceGlowSection(window, reduceMotion, this);
    column->addWidget(glow_);
}

}  // namespace nimbalo
