#pragma once
// Every on/off setting of the inspector is drawn as a row: its label, a
// flexible gap and a small switch at the right (never a check box). The
// switch shows its binding and writes only it.
#include <QAbstractButton>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

#include "NimbaloApp/model/Binding.h"

namespace nimbalo {

class RowLabel;

// A small painted switch. Its state follows its owner; a click only asks the
// owner (`onFlip` with the wanted state).
class SmallSwitch : public QAbstractButton {
public:
    explicit SmallSwitch(QWidget* parent = nullptr);
    std::function<void(bool)> onFlip;
    QSize sizeHint() const override { return QSize(28, 16); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void nextCheckState() override {}
};

class InspectorToggleRow : public QWidget {
public:
    InspectorToggleRow(const QString& title, Binding<bool> isOn, QWidget* parent = nullptr);
    SmallSwitch* toggle() const { return switch_; }
    RowLabel* label() const { return label_; }
    void refresh();

private:
    Binding<bool> isOn_;
    RowLabel* label_;
    SmallSwitch* switch_;
    std::shared_ptr<void> watch_;
};

}  // namespace nimbalo
