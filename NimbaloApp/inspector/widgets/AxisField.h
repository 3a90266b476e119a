#pragma once
// One row of a position or rotation control: the axis letter in the gizmo's
// colour for it, then a number field 54 points wide.
#include <QLabel>
#include <QWidget>

#include "NimbaloApp/inspector/widgets/ScrubValue.h"

namespace nimbalo {

class AxisField : public QWidget, public KitAccessibleControl {
public:
    struct Setup {
        QString letter;  // "X", "Y" or "Z" take the gizmo's colours
        QString name;    // the number field's title
        Binding<float> value;
        ValueRange range;
        SliderFormat format = SliderFormat::percent;
        std::optional<float> resetTo;
    };

    AxisField(Setup setup, KitSeams seams, QWidget* parent = nullptr);

    ScrubValue* scrub() const { return scrub_; }
    QLabel* letter() const { return letter_; }
    // The letter's colour: the gizmo's for X, Y and Z, else the primary colour.
    QColor letterColour() const;

    QAccessible::Role kitRole() const override { return QAccessible::Grouping; }
    QList<QWidget*> kitParts() const override { return {scrub_}; }

private:
    QLabel* letter_ = nullptr;
    ScrubValue* scrub_ = nullptr;
};

}  // namespace nimbalo
