#include "NimbaloApp/inspector/scene/ClipPrivacyAndTapsRules.h"

#include <map>
#include <memory>

#include "NimbaloApp/editing/Features.h"
#include "NimbaloApp/editing/items/ScreenAreas.h"
#include "NimbaloApp/kit/Watches.h"
#include "NimbaloApp/model/AppModel.h"

namespace nimbalo {

namespace {

using CropValue = ostrel::CropSettings;

float CropValue::*cropEdge(ClipPrivacyAndTapsRules::Edge edge) {
    using E = ClipPrivacyAndTapsRules::Edge;
    switch (edge) {
    case E::top: return &CropValue::top;
    case E::bottom: return &CropValue::bottom;
    case E::left: return &CropValue::left;
    case E::right: return &CropValue::right;
    }
    return &CropValue::top;
}

}  // namespace

ClipPrivacyAndTapsRules::ClipPrivacyAndTapsRules(Features& features)
    : features_(features), model_(features.model) {}

// The crop's setter hands the whole crop to the preview.
void ClipPrivacyAndTapsRules::setEdge(Edge edge, float value) {
    ScreenAreas::setCropEdge(model_, cropEdge(edge), value);
}

Binding<float> ClipPrivacyAndTapsRules::edge(Edge e) const {
    auto* self = const_cast<ClipPrivacyAndTapsRules*>(this);
    AppModel* m = &model_;
    return Binding<float>([m, e] { return m->crop().*cropEdge(e); },
                          [self, e](const float& v) { self->setEdge(e, v); }, watch());
}

Binding<bool> ClipPrivacyAndTapsRules::hideStatusBar() const {
    auto* self = const_cast<ClipPrivacyAndTapsRules*>(this);
    AppModel* m = &model_;
    return Binding<bool>([m] { return m->crop().top >= kStatusBarOn; },
                         [self](const bool& on) { self->setEdge(Edge::top, on ? CropValue::statusBar : 0.0f); },
                         watch());
}

Binding<bool> ClipPrivacyAndTapsRules::hideHomeIndicator() const {
    auto* self = const_cast<ClipPrivacyAndTapsRules*>(this);
    AppModel* m = &model_;
    return Binding<bool>([m] { return m->crop().bottom >= kHomeIndicatorOn; },
                         [self](const bool& on) { self->setEdge(Edge::bottom, on ? CropValue::homeIndicator : 0.0f); },
                         watch());
}

std::vector<FoundKind> ClipPrivacyAndTapsRules::foundKinds(const std::vector<std::string>& labels) {
    std::map<std::string, int> counts;
    for (const auto& label : labels)
        if (label != "Area") ++counts[label];
    std::vector<FoundKind> out;
    for (const auto& [label, count] : counts) out.push_back({label, count});
    return out;
}

std::vector<FoundKind> ClipPrivacyAndTapsRules::foundKinds() const {
    std::vector<std::string> labels;
    for (const auto& censor : model_.censors()) labels.push_back(censor.label);
    return foundKinds(labels);
}

std::string ClipPrivacyAndTapsRules::privacyLine() const {
    if (features_.scans.scanningPrivacy()) return {};
    const std::string status = features_.scans.privacyStatus();
    return status.empty() ? kPrivacyIntro : status;
}

std::string ClipPrivacyAndTapsRules::sourceText(const ostrel::TouchSet& touches) {
    const size_t n = touches.tracks.size();
    const std::string count = n == 1 ? "1 tap" : std::to_string(n) + " taps";
    switch (touches.source) {
    case ostrel::TouchSource::none: return "No taps";
    case ostrel::TouchSource::detected: return count + " found";
    case ostrel::TouchSource::imported: return count + " imported";
    case ostrel::TouchSource::manual: return count + " added";
    }
    return "No taps";
}

bool ClipPrivacyAndTapsRules::showsTaps() const {
    return !(model_.query().isStill() && model_.touches().isEmpty());
}

std::string ClipPrivacyAndTapsRules::firstLine() const {
    return features_.scans.detectingTaps() ? "Looking for taps\u2026" : sourceText(model_.touches());
}

std::optional<std::string> ClipPrivacyAndTapsRules::statusLine() const {
    const std::string status = features_.scans.tapStatus();
    if (status.empty() || features_.scans.detectingTaps() || model_.touches().isEmpty()) return std::nullopt;
    return status;
}

std::string ClipPrivacyAndTapsRules::icon() const {
    return model_.touches().isEmpty() ? "hand.tap" : "hand.tap.fill";
}

bool ClipPrivacyAndTapsRules::offersFind() const { return !model_.query().isStill(); }

bool ClipPrivacyAndTapsRules::canRemoveTaps() const { return !model_.touches().isEmpty(); }

void ClipPrivacyAndTapsRules::removeAllTaps() {
    ScreenAreas::removeAllTaps(model_);
    if (features_.timing.pauses()) features_.timing.setPauses(std::nullopt);
}

bool ClipPrivacyAndTapsRules::showsEffects() const {
    const auto touches = model_.touches();
    return !touches.isEmpty() || touches.pointer.has_value();
}

Binding<int>::Watch ClipPrivacyAndTapsRules::watch() const {
    AppModel* m = &model_;
    return [m](std::function<void()> changed) -> std::shared_ptr<void> {
        auto watches = std::make_shared<Watches>();
        watches->on(m->bindableCrop(), changed);
        return watches;
    };
}

}  // namespace nimbalo
