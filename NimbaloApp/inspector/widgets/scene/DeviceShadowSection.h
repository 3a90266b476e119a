#pragma once
// The "Shadow" section (its switch, where it falls, Opacity, Softness,
// Distance, the Light dial and the tint chips) followed directly by the
// "Glow" section: the two always stand together, shadow first.
#include <QWidget>

#include "NimbaloApp/inspector/scene/DeviceShadowSectionRules.h"
#include "NimbaloApp/model/Scheduler.h"

namespace nimbalo {

class DeviceGlowSection;
class InspectorSection;
class ReduceMotion;
class ShadowTintRow;

class DeviceShadowSection : public QWidget {
public:
    DeviceShadowSection(Features& window, ReduceMotion* reduceMotion, QWidget* parent = nullptr,
                        Scheduler& scheduler = QtScheduler::shared());

    InspectorSection* section() const { return section_; }
    ShadowTintRow* tints() const { return tints_; }
    DeviceGlowSection* glow() const { return glow_; }

private:
    DeviceShadowSectionRules rules_;
    InspectorSection* section_;
    ShadowTintRow* tints_;
    DeviceGlowSection* glow_;
};

}  // namespace nimbalo
