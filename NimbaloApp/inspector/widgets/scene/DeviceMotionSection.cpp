#include "NimbaloApp/inspector/widgets/scene/DeviceMotionSection.h"

#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

#include "NimbaloApp/editing/Features.h"
#include "NimbaloApp/inspector/scene/DeviceTransitionSectionRules.h"
#include "NimbaloApp/inspector/widgets/InspectorSection.h"
#include "NimbaloApp/inspector/widgets/InspectorToggle.h"
#include "NimbaloApp/inspector/widgets/ItemPageKit.h"
#include "NimbaloApp/inspector/widgets/ValueSlider.h"
#include "NimbaloApp/inspector/widgets/scene/ScenePageKit.h"
#include "NimbaloApp/model/AppModel.h"

namespace nimbalo {

DeviceMotionSection::DeviceMotionSection(Features& window, ReduceMotion* reduceMotion, QWidget* parent)
    : QWidget(parent), window_(window) {
    AppModel& m = window.model;
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    section_ = new InspectorSection("Motion", m.settingsStore(), InspectorSection::Options().withMotion(reduceMotion),
                                    this);
    const ostrel::Style resting = m.restingStyle();
    section_->addRow(new InspectorPair(
        pageSlider("Speed", ScenePageKit::styleField(m, &ostrel::Style::motionSpeed), {0.5f, 2},
                   SliderFormat::multiplier, resting.motionSpeed, section_),
        pageSlider("Bounce", ScenePageKit::styleField(m, &ostrel::Style::motionBounce), {0, 1}, SliderFormat::bounce,
                   resting.motionBounce, section_),
        section_));
    part_ = new RebuiltPart(section_);
    section_->addRow(part_);
    column->addWidget(section_);

    QPointer<DeviceMotionSection> self(this);
    const auto later = [self] {
        if (self) self->refresh();
    };
    watches_.on(m.bindableStyle(), later);
    watches_.on(m.bindableMotion(), later);
    refresh();
}

void DeviceMotionSection::refresh() {
    const DeviceTransitionSectionRules rules(window_.model, window_);
    const bool lid = rules.showsLid();
    const std::string summary = rules.motionSummary();
    part_->show(std::to_string(lid) + summary, [this, lid, summary](QWidget* parent) {
        auto* box = new QWidget(parent);
        auto* column = new QVBoxLayout(box);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(12);
        if (lid) {
            auto* toggle = new InspectorToggleRow(
                "Open the Lid", ScenePageKit::styleField(window_.model, &ostrel::Style::lidIntro), box);
            toggle->setObjectName("lid");
            toggle->setToolTip(DeviceTransitionSectionRules::kLidHelp);
            column->addWidget(toggle);
        }
        auto* text = new ScenePageKit::QuietLabel(QString::fromStdString(summary), 11, box);
        text->setObjectName("summary");
        text->setWordWrap(true);
        column->addWidget(text);
        return box;
    });
}

QWidget* DeviceMotionSection::lid() const {
    QWidget* shown = part_->current();
    return shown ? shown->findChild<QWidget*>("lid") : nullptr;
}

QString DeviceMotionSection::summary() const {
    QWidget* shown = part_->current();
    auto* label = shown ? shown->findChild<QLabel*>("summary") : nullptr;
    return label ? label->text() : QString();
}

}  // namespace nimbalo
