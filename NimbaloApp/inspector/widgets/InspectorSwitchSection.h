#pragma once
// A section that is only a title and a switch, for a feature with no
// settings of its own: the section's insets and bottom divider, no chevron,
// nothing stored.
#include <QString>
#include <QWidget>

#include <memory>

#include "NimbaloApp/model/Binding.h"

namespace nimbalo {

class RowLabel;
class SmallSwitch;

class InspectorSwitchSection : public QWidget {
public:
    InspectorSwitchSection(const QString& title, Binding<bool> isOn, QWidget* parent = nullptr);
    SmallSwitch* sectionSwitch() const { return switch_; }
    void refresh();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Binding<bool> isOn_;
    RowLabel* title_;
    SmallSwitch* switch_;
    std::shared_ptr<void> watch_;
};

}  // namespace nimbalo
