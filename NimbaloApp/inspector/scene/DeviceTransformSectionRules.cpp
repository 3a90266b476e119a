#include "NimbaloApp/inspector/scene/DeviceTransformSectionRules.h"

#include <algorithm>
#include <memory>

#include "NimbaloApp/editing/devices/DeviceRows.h"
#include "NimbaloApp/editing/devices/DeviceTransformEdits.h"
#include "NimbaloApp/kit/Watches.h"
#include "NimbaloApp/model/AppModel.h"
#include "OstrelKit/records/OutputChoices.h"

namespace nimbalo {

namespace {

using ostrel::Style;

}  // namespace

DeviceTransformSectionRules::DeviceTransformSectionRules(AppModel& model)
    : model_(model), resting_(model.restingStyle()), multi_(!deviceTracks(model.extraTracks()).empty()) {}

double DeviceTransformSectionRules::frameAspect() const {
    const auto size = ostrel::size(model_.aspect(), ostrel::OutputPreset::hd1080);
    return double(size.width) / double(std::max<int64_t>(size.height, 1));
}

bool DeviceTransformSectionRules::multiDevice() const { return multi_; }

bool DeviceTransformSectionRules::showsEditAsKeyframes() const {
    return model_.motion() != ostrel::MotionPreset::static_;
}

Binding<float> DeviceTransformSectionRules::styleField(float Style::*field) const {
    AppModel* m = &model_;
    return Binding<float>([m, field] { return m->style().*field; },
                          [m, field](const float& v) { DeviceTransformEdits::setStyleValue(*m, field, v); }, watch());
}

Binding<float> DeviceTransformSectionRules::sizeBinding() const { return styleField(&Style::deviceScale); }

DeviceTransformSectionRules::Position DeviceTransformSectionRules::position() const {
    AppModel* m = &model_;
    Position p;
    if (!multi_) {
        p.x = styleField(&Style::deviceX);
        p.y = styleField(&Style::deviceY);
        p.xRange = {-0.5f, 0.5f};
        p.yRange = {-0.5f, 0.5f};
        p.zRange = {-1, 1};
        p.defaults = {resting_.deviceX, resting_.deviceY, 0};
        const Style r = resting_;
        p.reset = [m, r] { DeviceTransformEdits::resetPosition(*m, r); };
        p.help = "Or drag the device on the canvas";
        return p;
    }
    auto placed = [this, m](float ostrel::PrimaryPlacement::*field) {
        return Binding<float>([m, field] { return m->primaryPlacement().*field; },
                              [m, field](const float& v) { DeviceTransformEdits::setPlacementValue(*m, field, v); },
                              watch());
    };
    p.x = placed(&ostrel::PrimaryPlacement::posX);
    p.y = placed(&ostrel::PrimaryPlacement::posY);
    p.z = placed(&ostrel::PrimaryPlacement::posZ);
    p.xRange = {-1.4f, 1.4f};
    p.yRange = {-1, 1};
    p.zRange = {-1, 0.8f};
    p.defaults = {0, 0, 0};
    // The scale stays: only where the device stands goes back.
    p.reset = [m] { DeviceTransformEdits::resetPlacement(*m); };
    return p;
}

Binding<float> DeviceTransformSectionRules::pitch() const { return styleField(&Style::devicePitchDeg); }
Binding<float> DeviceTransformSectionRules::yaw() const { return styleField(&Style::deviceYawDeg); }
Binding<float> DeviceTransformSectionRules::roll() const { return styleField(&Style::deviceRollDeg); }

void DeviceTransformSectionRules::resetRotation() { DeviceTransformEdits::resetRotation(model_, resting_); }

void DeviceTransformSectionRules::resetAll() { DeviceTransformEdits::resetAll(model_, resting_); }

Binding<int>::Watch DeviceTransformSectionRules::watch() const {
    AppModel* m = &model_;
    return [m](std::function<void()> changed) -> std::shared_ptr<void> {
        auto watches = std::make_shared<Watches>();
        watches->on(m->bindableStyle(), changed);
        watches->on(m->bindablePrimaryPlacement(), changed);
        return watches;
    };
}

}  // namespace nimbalo
