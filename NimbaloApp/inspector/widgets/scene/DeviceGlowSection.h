#pragma once
// The "Glow" section: a switch that lights the glow at 60 % (in the
// recording's accent colour when it has one), its Strength and its Colour.
#include <QWidget>

#include "NimbaloApp/inspector/scene/DeviceShadowSectionRules.h"

namespace nimbalo {

class InspectorSection;
class ReduceMotion;

class DeviceGlowSection : public QWidget {
public:
    DeviceGlowSection(Features& window, ReduceMotion* reduceMotion, QWidget* parent = nullptr);
    InspectorSection* section() const { return section_; }

private:
    DeviceShadowSectionRules rules_;
    InspectorSection* section_;
};

}  // namespace nimbalo
