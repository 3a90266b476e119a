#pragma once
// A square button that turns one setting on and off, like a text editor's
// bold and italic buttons: the symbol in the primary colour on a stronger
// fill while on, in the secondary colour while off. It writes only its
// binding, once a click.
#include <QAbstractButton>

#include <memory>
#include <string>

#include "NimbaloApp/inspector/widgets/KitAccessible.h"
#include "NimbaloApp/model/Binding.h"

namespace nimbalo {

class StyleToggle : public QAbstractButton, public KitAccessibleControl {
public:
    StyleToggle(std::string symbol, const QString& name, Binding<bool> isOn, QWidget* parent = nullptr);
    QSize sizeHint() const override { return {28, 24}; }

    bool isOn() const { return isOn_.get(); }
    // The fill behind the symbol: 16 % of the primary colour while on, 6 % off.
    double fillOpacity() const { return isOn() ? 0.16 : 0.06; }
    QColor symbolColour() const;

    QAccessible::Role kitRole() const override { return QAccessible::Button; }
    QString kitName() const override { return accessibleName(); }
    bool kitSelected() const override { return isOn(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::string symbol_;
    Binding<bool> isOn_;
    std::shared_ptr<void> watch_;
};

}  // namespace nimbalo
