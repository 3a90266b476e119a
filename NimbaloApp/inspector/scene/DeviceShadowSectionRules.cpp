#include "NimbaloApp/inspector/scene/DeviceShadowSectionRules.h"

#include <cmath>
#include <memory>

#include "NimbaloApp/editing/Features.h"
#include "NimbaloApp/editing/scene/SceneEdits.h"
#include "NimbaloApp/inspector/SwatchColors.h"
#include "NimbaloApp/kit/Watches.h"
#include "NimbaloApp/model/AppModel.h"
#include "NimbaloApp/model/Look.h"

namespace nimbalo {

using ostrel::Style;

DeviceShadowSectionRules::DeviceShadowSectionRules(AppModel& model, Features& features, AccentSource accent)
    : model_(model), features_(features), accent_(std::move(accent)), resting_(model.restingStyle()) {}

const std::vector<ShadowTint>& DeviceShadowSectionRules::tints() {
    static const std::vector<ShadowTint> table{
        {"Black", {0, 0, 0}},
        {"Blue Glow", {0.2f, 0.55f, 1.0f}},
        {"Purple Glow", {0.62f, 0.36f, 1.0f}},
        {"Pink Glow", {1.0f, 0.35f, 0.65f}},
        {"Orange Glow", {1.0f, 0.55f, 0.15f}},
        {"White Glow", {1.0f, 1.0f, 1.0f}},
    };
    return table;
}

template <class T>
Binding<T> DeviceShadowSectionRules::styleField(T Style::*field) const {
    AppModel* m = &model_;
    return Binding<T>([m, field] { return m->style().*field; },
                      [m, field](const T& v) { SceneEdits::setStyleValue(*m, field, v); }, watch());
}

bool DeviceShadowSectionRules::shadowOn() const { return model_.style().shadowOpacity > 0; }

void DeviceShadowSectionRules::setShadowOn(bool on) {
    const float opacity = on ? std::fmax(resting_.shadowOpacity, 0.3f) : 0.0f;
    SceneEdits::setStyleValue(model_, &Style::shadowOpacity, opacity);
}

Binding<bool> DeviceShadowSectionRules::shadowSwitch() const {
    auto* self = const_cast<DeviceShadowSectionRules*>(this);
    return Binding<bool>([self] { return self->shadowOn(); }, [self](const bool& on) { self->setShadowOn(on); },
                         watch());
}

Binding<bool> DeviceShadowSectionRules::below() const { return styleField(&Style::shadowBelow); }
Binding<float> DeviceShadowSectionRules::opacity() const { return styleField(&Style::shadowOpacity); }
Binding<float> DeviceShadowSectionRules::softness() const { return styleField(&Style::shadowSoftness); }
Binding<float> DeviceShadowSectionRules::distance() const { return styleField(&Style::shadowDistance); }
Binding<float> DeviceShadowSectionRules::lightAngle() const { return styleField(&Style::lightAngleDeg); }

int DeviceShadowSectionRules::selectedTint() const {
    const Style s = model_.style();
    if (!s.shadowTinted) return kBackgroundChip;
    const auto& table = tints();
    for (size_t i = 0; i < table.size(); ++i)
        if (SwatchColors::matches(table[i].rgb, s.shadowTint)) return int(i);
    return kNoChip;
}

void DeviceShadowSectionRules::chooseBackgroundTint() {
    SceneEdits::setStyleValue(model_, &Style::shadowTinted, false);
}

void DeviceShadowSectionRules::chooseTint(int index) {
    if (index < 0 || size_t(index) >= tints().size()) return;
    const ostrel::Rgb c = tints()[size_t(index)].rgb;
    SceneEdits::tintShadow(model_, c);
}

Binding<QColor> DeviceShadowSectionRules::tintWell() const {
    AppModel* m = &model_;
    return Binding<QColor>([m] { return SwatchColors::color(m->style().shadowTint); },
                           [m](const QColor& q) { SceneEdits::tintShadow(*m, SwatchColors::rgb(q)); }, watch());
}

QColor DeviceShadowSectionRules::backgroundChip() const {
    if (model_.style().shadowTinted) return SwatchColors::color({0.1f, 0.1f, 0.12f});
    return SwatchColors::color(rgb(model_.color2()));
}

void DeviceShadowSectionRules::previewTint(const std::optional<int>& chip) {
    if (!chip) return features_.hover.previewStyle(std::nullopt, std::nullopt);
    Style s = model_.style();
    if (*chip == kBackgroundChip) {
        s.shadowTinted = false;
        return features_.hover.previewStyle(s, "Shadow From the Background");
    }
    if (*chip < 0 || size_t(*chip) >= tints().size()) return;
    const ShadowTint& tint = tints()[size_t(*chip)];
    s.shadowTinted = true;
    s.shadowTint = tint.rgb;
    features_.hover.previewStyle(s, std::string(tint.name));
}

bool DeviceShadowSectionRules::glowOn() const { return model_.style().glow > 0; }

void DeviceShadowSectionRules::setGlowOn(bool on) {
    if (!on) return SceneEdits::setStyleValue(model_, &Style::glow, 0.0f);
    if (model_.style().glow == 0) {
        if (const auto accent = accent_ ? accent_() : features_.styles.recordingAccent())
            SceneEdits::setStyleColour(model_, &Style::glowColor, *accent);
    }
    SceneEdits::setStyleValue(model_, &Style::glow, kGlowStart);
}

Binding<bool> DeviceShadowSectionRules::glowSwitch() const {
    auto* self = const_cast<DeviceShadowSectionRules*>(this);
    return Binding<bool>([self] { return self->glowOn(); }, [self](const bool& on) { self->setGlowOn(on); },
                         watch());
}

Binding<float> DeviceShadowSectionRules::glowStrength() const { return styleField(&Style::glow); }

Binding<QColor> DeviceShadowSectionRules::glowColour() const {
    AppModel* m = &model_;
    return Binding<QColor>(
        [m] { return SwatchColors::color(m->style().glowColor); },
        [m](const QColor& q) { SceneEdits::setStyleColour(*m, &Style::glowColor, SwatchColors::rgb(q)); }, watch());
}

Binding<int>::Watch DeviceShadowSectionRules::watch() const {
    AppModel* m = &model_;
    return [m](std::function<void()> changed) -> std::shared_ptr<void> {
        auto watches = std::make_shared<Watches>();
        watches->on(m->bindableStyle(), changed);
        watches->on(m->bindableColor2(), changed);
        return watches;
    };
}

}  // namespace nimbalo
