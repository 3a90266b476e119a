#pragma once
// A compact number setting without a text label: a symbol beside a number
// field. The field is named by the setting for assistive technologies; the
// symbol is left out.
#include <QWidget>

#include <string>

#include "NimbaloApp/inspector/widgets/ScrubValue.h"

namespace nimbalo {

class IconField : public QWidget, public KitAccessibleControl {
public:
    struct Setup {
        std::string symbol;
        QString name;
        Binding<float> value;
        ValueRange range;
        SliderFormat format = SliderFormat::percent;
        std::optional<float> resetTo;
    };

    IconField(Setup setup, KitSeams seams, QWidget* parent = nullptr);

    ScrubValue* scrub() const { return scrub_; }
    QWidget* symbol() const { return symbol_; }

    QAccessible::Role kitRole() const override { return QAccessible::Grouping; }
    QList<QWidget*> kitParts() const override { return {scrub_}; }

private:
    QWidget* symbol_ = nullptr;
    ScrubValue* scrub_ = nullptr;
};

}  // namespace nimbalo
