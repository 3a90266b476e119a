#include "NimbaloApp/inspector/scene/ScenePageRules.h"

#include <algorithm>
#include <cmath>

#include "NimbaloApp/editing/Features.h"
#include "NimbaloApp/editing/scene/SceneEdits.h"
#include "NimbaloApp/model/AppModel.h"

namespace nimbalo::ScenePageRules {

namespace {

constexpr const char* kCollapsed = "inspector.collapsed.";

}  // namespace

const std::vector<Row>& rows() {
    using K = RowKind;
    static const std::vector<Row> table = [] {
        std::vector<Row> out{
            {K::multiDevice, "", ""},
            {K::heading, "Stage", ""},
            {K::stage, "Desk Stage", std::string(kCollapsed) + "Desk Stage"},
            {K::renderedScene, "", ""},
            {K::heading, "Camera", ""},
            {K::camera, "Camera", std::string(kCollapsed) + "scene.camera"},
            {K::heading, "Effects", ""},
        };
        for (const auto& e : effects()) out.push_back({K::effect, e.title, std::string(kCollapsed) + e.title});
        out.push_back({K::heading, "Lighting", ""});
        out.push_back({K::studioLight, "Studio Light", std::string(kCollapsed) + "Studio Light"});
        out.push_back({K::resetButton, "Reset All Styling", ""});
        return out;
    }();
    return table;
}

const std::vector<EffectRow>& effects() {
    using S = ostrel::Style;
    static const std::vector<EffectRow> table{
        {Effect::motionBlur, "Motion Blur", &S::motionBlur, "Smears fast moves the way a camera's shutter does"},
        {Effect::lensBlur, "Lens Blur", &S::lensBlur, ""},
        {Effect::bloom, "Bloom", &S::bloom, ""},
        {Effect::grain, "Grain", &S::bgGrain, "Fine moving grain, new each frame"},
        {Effect::vignette, "Vignette", &S::vignette,
         "Darkens the picture towards its corners, under titles in front. Not on transparent exports."},
        {Effect::reflection, "Reflection", &S::reflection, ""},
    };
    return table;
}

const EffectRow& effect(Effect e) { return effects().at(size_t(e)); }

float startValue(Effect e, const ostrel::Style& resting) {
    switch (e) {
    case Effect::motionBlur: return std::fmax(resting.motionBlur, 0.5f);
    case Effect::lensBlur: return 0.3f;
    case Effect::bloom: return 0.4f;
    case Effect::grain: return 0.25f;
    case Effect::vignette: return 0.4f;
    case Effect::reflection: return 0.6f;
    }
    return 0;
}

bool isOn(const ostrel::Style& style, Effect e) { return style.*(effect(e).field) > 0; }

void setOn(AppModel& model, Effect e, bool on) {
    SceneEdits::setStyleValue(model, effect(e).field, on ? startValue(e, model.restingStyle()) : 0.0f);
}

std::string focusLabel(const AppModel& model) {
    return model.window().pickingFocus() ? "Click a Device\u2026" : "Click to Focus";
}

void pressFocus(AppModel& model) { model.window().setPickingFocus(!model.window().pickingFocus()); }

std::string stageKey(const Features& window) {
    return window.pictures.studioImageKey() + "|" + (window.model.style().stageProps ? "true" : "false");
}

std::string lightingKey(const Features& window) { return window.pictures.studioImageKey(); }

void resetAllStyling(AppModel& model) { SceneEdits::resetStyling(model); }

}  // namespace nimbalo::ScenePageRules

namespace nimbalo {

PictureRefresh::PictureRefresh(Scheduler& scheduler, std::function<std::string()> key, std::function<void()> refresh)
    : scheduler_(scheduler), key_(std::move(key)), refresh_(std::move(refresh)) {}

PictureRefresh::~PictureRefresh() { pending_.cancel(); }

void PictureRefresh::setVisible(bool visible) {
    if (visible_ == visible) return;
    visible_ = visible;
    if (visible) {
        last_ = key_();
        schedule();
    } else {
        pending_.cancel();
    }
}

void PictureRefresh::keyMayHaveChanged() {
    if (!visible_) return;
    const std::string now = key_();
    if (now == last_) return;
    last_ = now;
    schedule();
}

void PictureRefresh::schedule() {
    pending_.cancel();
    pending_ = scheduler_.after(0, [this] { refresh_(); });
}

}  // namespace nimbalo
