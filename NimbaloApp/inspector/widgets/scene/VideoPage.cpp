#include "NimbaloApp/inspector/widgets/scene/VideoPage.h"

#include <QPointer>
#include <QVBoxLayout>

#include "NimbaloApp/editing/Features.h"
#include "NimbaloApp/inspector/widgets/InspectorActions.h"
#include "NimbaloApp/inspector/widgets/InspectorButtons.h"
#include "NimbaloApp/inspector/widgets/InspectorGroupHeader.h"
#include "NimbaloApp/inspector/widgets/InspectorSection.h"
#include "NimbaloApp/inspector/widgets/InspectorToggle.h"
#include "NimbaloApp/inspector/widgets/ItemPageKit.h"
#include "NimbaloApp/inspector/widgets/ValueSlider.h"
#include "NimbaloApp/inspector/widgets/scene/ClipPrivacyAndTaps.h"
#include "NimbaloApp/inspector/widgets/scene/DeviceLookSection.h"
#include "NimbaloApp/inspector/widgets/scene/DeviceMotionSection.h"
#include "NimbaloApp/inspector/widgets/scene/DeviceShadowSection.h"
#include "NimbaloApp/inspector/widgets/scene/DeviceTransformSection.h"
#include "NimbaloApp/inspector/widgets/scene/DeviceTransitionSection.h"
#include "NimbaloApp/model/AppModel.h"

namespace nimbalo {

VideoPage::VideoPage(Features& window, const PanelMakers& makers, std::optional<int64_t> index,
                     const ostrel::PreviewQuery* preview, ReduceMotion* reduceMotion, QWidget* parent, Scheduler& scheduler)
    : QWidget(parent), window_(window), rules_(window, index), reduceMotion_(reduceMotion) {
    AppModel& m = window.model;
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* actions = new InspectorActions(this);
    autoBlur_ = symbolPill("text.viewfinder", "Auto-Blur", actions);
    autoBlur_->setToolTip(
        "Reads the recording on this Mac and blurs emails, phone numbers, card and bank account numbers and API keys");
    Features* w = &window;
    QObject::connect(autoBlur_, &QAbstractButton::clicked, autoBlur_, [w] { w->scans.findPrivateInfo(); });
    blurArea_ = symbolPill("eye.slash", "Blur Area", actions);
    blurArea_->setToolTip("Drag over anything else to hide");
    QObject::connect(blurArea_, &QAbstractButton::clicked, blurArea_, [w] { w->items.drawCensor(); });
    actions->add(autoBlur_);
    actions->add(blurArea_);
    column->addWidget(actions);

    column->addWidget(new InspectorGroupHeader("Look", this));
    look_ = new DeviceLookSection(window, makers, preview, reduceMotion, this, scheduler);
    column->addWidget(look_);
    column->addWidget(new InspectorGroupHeader("Transform", this));
    transform_ = new DeviceTransformSection(window, makers, reduceMotion, this);
    column->addWidget(transform_);
    column->addWidget(new InspectorGroupHeader("Lighting", this));
    lighting_ = new DeviceShadowSection(window, reduceMotion, this, scheduler);
    column->addWidget(lighting_);
    column->addWidget(new InspectorGroupHeader("Animation", this));
    transition_ = new DeviceTransitionSection(
        window, VideoPageRules::storedFlag(m.settingsStore(), VideoPageRules::kEdgeKey), reduceMotion, this, scheduler);
    column->addWidget(transition_);
    motion_ = new DeviceMotionSection(window, reduceMotion, this);
    column->addWidget(motion_);
    sound_ = new RebuiltPart(this);
    column->addWidget(sound_);
    privacy_ = new ClipPrivacyAndTaps(window, reduceMotion, this);
    column->addWidget(privacy_);
    delete_ = new RebuiltPart(this);
    column->addWidget(delete_);
    column->addStretch(1);

    QPointer<VideoPage> self(this);
    const auto later = [self] {
        if (self) self->refresh();
    };
    watches_.on(window.scans.bindableScanningPrivacy(), later);
    watches_.on(m.bindableFootage(), later);
    watches_.on(m.bindableEdits(), later);
    watches_.on(m.bindableExtraTracks(), later);
    watches_.on(m.bindableSelection(), later);
    refresh();
}

void VideoPage::refresh() {
    autoBlur_->setEnabled(rules_.autoBlurEnabled());
    sound_->show(rules_.showsAudio() ? "sound" : "none",
                 [this](QWidget* parent) { return rules_.showsAudio() ? soundGroup(parent) : nullptr; });
    delete_->show(rules_.showsDelete() ? "delete" : "none", [this](QWidget* parent) -> QWidget* {
        if (!rules_.showsDelete()) return nullptr;
        auto* box = new QWidget(parent);
        auto* column = new QVBoxLayout(box);
        column->setContentsMargins(0, 0, 0, 0);
        VideoPageRules* rules = &rules_;
        addDeleteRow(column, box, [rules] { rules->deleteClip(); })->setObjectName("deleteClip");
        return box;
    });
}

QWidget* VideoPage::soundGroup(QWidget* parent) {
    auto* box = new QWidget(parent);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new InspectorGroupHeader("Audio", box));
    auto* section = new InspectorSection("Recording Sound", window_.model.settingsStore(),
                                         InspectorSection::Options().withId("clip.sound").withMotion(reduceMotion_),
                                         box);
    section->setObjectName("sound");
    section->addRow(new InspectorToggleRow("Mute", rules_.mute(), section));
    section->addRow(pageSlider("Volume", rules_.volume(), {0, 1}, SliderFormat::percent, 1.0f, section,
                               VideoPageRules::kVolumeHelp));
    column->addWidget(section);
    return box;
}

InspectorSection* VideoPage::sound() const {
    QWidget* shown = sound_->current();
    return shown ? static_cast<InspectorSection*>(shown->findChild<QWidget*>("sound")) : nullptr;
}

QWidget* VideoPage::deleteButton() const {
    QWidget* shown = delete_->current();
    return shown ? shown->findChild<QWidget*>("deleteClip") : nullptr;
}

}  // namespace nimbalo
