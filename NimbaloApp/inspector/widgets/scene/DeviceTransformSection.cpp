#include "NimbaloApp/inspector/widgets/scene/DeviceTransformSection.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

#include "NimbaloApp/editing/Features.h"
#include "NimbaloApp/editing/devices/DeviceRows.h"
#include "NimbaloApp/inspector/scene/DeviceTransformSectionRules.h"
#include "NimbaloApp/inspector/widgets/InspectorButtons.h"
#include "NimbaloApp/inspector/widgets/InspectorSection.h"
#include "NimbaloApp/inspector/widgets/ItemPageKit.h"
#include "NimbaloApp/inspector/widgets/PositionControl.h"
#include "NimbaloApp/inspector/widgets/ValueSlider.h"
#include "NimbaloApp/inspector/widgets/scene/ScenePageKit.h"
#include "NimbaloApp/model/AppModel.h"
#include "NimbaloApp/model/KeyMap.h"

namespace nimbalo {

DeviceTransformSection::DeviceTransformSection(Features& window, const PanelMakers& makers, ReduceMotion* reduceMotion,
                                               QWidget* parent)
    : QWidget(parent), window_(window), placementControls_(makers.placementControls) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    section_ = new InspectorSection("Transform", window.model.settingsStore(),
                                    InspectorSection::Options().withMotion(reduceMotion), this);
    part_ = new RebuiltPart(section_);
    section_->addRow(part_);
    column->addWidget(section_);

    QPointer<DeviceTransformSection> self(this);
    const auto later = [self] {
        if (self) self->refresh();
    };
    AppModel& m = window.model;
    watches_.on(m.bindableExtraTracks(), later);
    watches_.on(m.bindableMotion(), later);
    watches_.on(m.bindableAspect(), later);
    refresh();
}

void DeviceTransformSection::refresh() {
    AppModel& m = window_.model;
    const std::string key = std::to_string(!deviceTracks(m.extraTracks()).empty()) + "|" +
                            std::to_string(m.motion() != ostrel::MotionPreset::static_) + "|" +
                            std::to_string(int(m.aspect()));
    part_->show(key, [this](QWidget* parent) { return build(parent); });
}

QWidget* DeviceTransformSection::build(QWidget* parent) {
    AppModel& m = window_.model;
    // The content keeps the rules, and with them the resting look of its making.
    auto rules = std::make_shared<DeviceTransformSectionRules>(m);
    auto* content = new QWidget(parent);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);

    ValueSlider::Setup size;
    size.title = "Size";
    size.value = rules->sizeBinding();
    size.range = {0.4f, 1.6f};
    size.format = SliderFormat::percent;
    size.defaultValue = rules->resting().deviceScale;
    size.ends = std::pair<std::string, std::string>{"iphone", "iphone"};
    column->addWidget(new ValueSlider(std::move(size), KitSeams{}, content));

    if (placementControls_) column->addWidget(placementControls_(window_, content));

    const auto place = rules->position();
    PositionControl::Setup position;
    position.title = "Position";
    position.x = place.x;
    position.y = place.y;
    position.z = place.z;
    position.xRange = place.xRange;
    position.yRange = place.yRange;
    position.zRange = place.zRange;
    position.format = SliderFormat::percent;
    position.aspect = rules->frameAspect();
    position.centre = std::pair<float, float>{0, 0};
    position.defaults = place.defaults;
    position.reset = place.reset;
    auto* pad = new PositionControl(std::move(position), KitSeams{}, content);
    pad->setObjectName("position");
    if (place.help) pad->setToolTip(place.help);
    column->addWidget(pad);

    RotationControl::Setup rotation;
    rotation.title = "Rotation";
    rotation.pitch = rules->pitch();
    rotation.yaw = rules->yaw();
    rotation.roll = rules->roll();
    rotation.reset = [rules] { rules->resetRotation(); };
    auto* ball = new RotationControl(std::move(rotation), KitSeams{}, content);
    ball->setToolTip(
        QString::fromStdString("Or " + KeyMap::optionText(window_.model.defaults()) + "-drag the device on the canvas"));
    column->addWidget(ball);

    auto* actions = new QWidget(content);
    auto* row = new QHBoxLayout(actions);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    if (rules->showsEditAsKeyframes()) {
        auto* edit = symbolPill("diamond", "Edit as Keyframes", actions);
        edit->setObjectName("editAsKeyframes");
        edit->setToolTip(DeviceTransformSectionRules::kEditHelp);
        Features* w = &window_;
        QObject::connect(edit, &QAbstractButton::clicked, edit, [w] { w->posing.editMotionAsKeyframes(); });
        row->addWidget(edit, 1);
    } else {
        row->addStretch(1);
    }
    auto* reset = new ScenePageKit::TextButton("Reset", ScenePageKit::TextButton::Ink::destructive, 13, actions);
    reset->setObjectName("reset");
    reset->setToolTip(DeviceTransformSectionRules::kResetHelp);
    QObject::connect(reset, &QAbstractButton::clicked, reset, [rules] { rules->resetAll(); });
    row->addWidget(reset);
    column->addWidget(actions);
    return content;
}

QWidget* DeviceTransformSection::find(const char* name) const {
    QWidget* shown = part_->current();
    return shown ? shown->findChild<QWidget*>(QString::fromLatin1(name)) : nullptr;
}

QWidget* DeviceTransformSection::editAsKeyframes() const { return find("editAsKeyframes"); }
QWidget* DeviceTransformSection::resetButton() const { return find("reset"); }
QWidget* DeviceTransformSection::position() const { return find("position"); }

}  // namespace nimbalo
