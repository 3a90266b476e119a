#pragma once
// The "Motion" section: Speed and Bounce of the motion preset, "Open the
// Lid" for a built-in laptop, and the preset's summary.
#include <QWidget>

#include "NimbaloApp/kit/Watches.h"

namespace nimbalo {

struct Features;
class InspectorSection;
class RebuiltPart;
class ReduceMotion;

class DeviceMotionSection : public QWidget {
public:
    DeviceMotionSection(Features& window, ReduceMotion* reduceMotion, QWidget* parent = nullptr);

    InspectorSection* section() const { return section_; }
    // Null while absent.
    QWidget* lid() const;
    QString summary() const;
    void refresh();

private:
    Features& window_;
    InspectorSection* section_;
    RebuiltPart* part_;
    Watches watches_;
};

}  // namespace nimbalo
