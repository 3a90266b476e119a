#pragma once
// The video page's "Device" section: the device picker, the foldable's pose,
// hinge, cover screen and fold keyframes, the Style segments, Corners,
// Orientation, Finish, Logo and the long-screenshot toggle. Which rows show
// and what they write are DeviceLookSectionRules'; the rows are made anew
// only when the shape they take changes, never under a dragging pointer.
#include <QWidget>

#include <functional>
#include <memory>
#include <string>

#include "NimbaloApp/inspector/scene/DeviceLookSectionRules.h"
#include "NimbaloApp/inspector/widgets/PanelMakers.h"
#include "NimbaloApp/kit/Watches.h"
#include "NimbaloApp/model/Scheduler.h"

namespace ostrel {
class PreviewQuery;
}

namespace nimbalo {

class DeviceFinishSwatches;
class InspectorSection;
class RebuiltPart;
class ReduceMotion;

class DeviceLookSection : public QWidget {
public:
    // A flat device's frame picker is what `makers` make of it; without one
    // a named placeholder stands in.
    DeviceLookSection(Features& window, const PanelMakers& makers, const ostrel::PreviewQuery* preview,
                      ReduceMotion* reduceMotion, QWidget* parent = nullptr,
                      Scheduler& scheduler = QtScheduler::shared());

    DeviceLookSectionRules& rules() { return rules_; }
    InspectorSection* section() const { return section_; }
    // The rows now; each null while absent.
    QWidget* picker() const;
    QWidget* foldable() const;
    QWidget* corners() const;
    DeviceFinishSwatches* finish() const;
    QWidget* logo() const;
    QWidget* scroll() const;
    void refresh();

private:
    Features& window_;
    PanelMakers::BezelPickerMaker bezelPicker_;
    const ostrel::PreviewQuery* preview_ = nullptr;
    Scheduler& scheduler_;
    DeviceLookSectionRules rules_;
    InspectorSection* section_;
    RebuiltPart* part_;
    Watches watches_;

    QWidget* find(const char* name) const;
    QWidget* build(QWidget* parent);
    QWidget* pickerRow(const DeviceLookRows& rows, QWidget* parent);
    QWidget* foldRows(QWidget* parent);
    std::string shapeKey() const;
};

}  // namespace nimbalo
