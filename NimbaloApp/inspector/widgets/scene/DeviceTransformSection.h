#pragma once
// The video page's "Transform" section: Size, the placement presets, the
// Position pad (the style's offsets, or the main device's place among extra
// devices), Rotation, "Edit as Keyframes" and Reset. The rules are
// DeviceTransformSectionRules'; the rows are made anew only when the form
// of the position or the motion changes.
#include <QWidget>

#include <functional>

#include "NimbaloApp/inspector/widgets/PanelMakers.h"
#include "NimbaloApp/kit/Watches.h"

namespace nimbalo {

struct Features;
class InspectorSection;
class RebuiltPart;
class ReduceMotion;

class DeviceTransformSection : public QWidget {
public:
    // The row of placement presets is what `makers` make of it; without one
    // the section goes without it.
    DeviceTransformSection(Features& window, const PanelMakers& makers, ReduceMotion* reduceMotion,
                           QWidget* parent = nullptr);

    InspectorSection* section() const { return section_; }
    // Null while absent.
    QWidget* editAsKeyframes() const;
    QWidget* resetButton() const;
    QWidget* position() const;
    void refresh();

private:
    Features& window_;
    PanelMakers::SectionMaker placementControls_;
    InspectorSection* section_;
    RebuiltPart* part_;
    Watches watches_;

    QWidget* build(QWidget* parent);
    QWidget* find(const char* name) const;
};

}  // namespace nimbalo
