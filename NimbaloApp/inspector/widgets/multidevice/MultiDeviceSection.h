#pragma once
// The scene page's first row: "MULTI-DEVICE SCENE" over one section with the
// device pills, the six layouts, the group link and the main device's
// mid-clip rotations. It keeps nothing of the project: each part is made
// anew from the model when what it shows changes, and every action is one
// model operation.
#include <QAbstractButton>
#include <QWidget>

#include <optional>
#include <vector>

#include "NimbaloApp/inspector/multidevice/MultiDeviceSectionRules.h"
#include "NimbaloApp/kit/Watches.h"

namespace nimbalo {

struct Features;
class InspectorSection;
class RebuiltPart;

// A device's pill: a symbol and its name on a capsule, lit while selected.
class DevicePillButton : public QAbstractButton {
public:
    DevicePillButton(DevicePill pill, QWidget* parent = nullptr);
    const DevicePill& pill() const { return pill_; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    DevicePill pill_;
};

// One layout of the strip: its symbol, on a capsule while it is the active one.
class LayoutStripButton : public QAbstractButton {
public:
    LayoutStripButton(LayoutButton layout, QWidget* parent = nullptr);
    const LayoutButton& layout() const { return layout_; }
    QSize sizeHint() const override { return QSize(36, 26); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    LayoutButton layout_;
};

class MultiDeviceSection : public QWidget {
public:
    explicit MultiDeviceSection(Features& window, QWidget* parent = nullptr);

    InspectorSection* section() const { return section_; }
    // What stands now (empty where the part is not shown).
    std::vector<DevicePillButton*> pills() const;
    std::vector<LayoutStripButton*> layouts() const;
    QAbstractButton* addButton() const;
    QWidget* countLabel() const;
    QWidget* linkToggle() const;
    QAbstractButton* addRotationButton() const { return addRotation_; }
    // Each rotation row: the edit and remove buttons.
    std::vector<std::pair<QAbstractButton*, QAbstractButton*>> rotationButtons() const;

private:
    Features& window_;
    InspectorSection* section_;
    RebuiltPart* devices_;
    RebuiltPart* rotations_;
    QAbstractButton* addRotation_;
    Watches watches_;

    void refresh();
};

}  // namespace nimbalo
