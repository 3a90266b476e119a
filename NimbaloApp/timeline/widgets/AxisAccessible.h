#pragma once
// What the time axis's views tell accessibility: each is one element with a
// role, the widget's accessible name and a value worked out when asked;
// adjustable ones also step up or down. One interface factory serves them all.
#include <QAccessible>
#include <QString>

class QWidget;

namespace nimbalo {

class AccessibleAxisView {
public:
    virtual ~AccessibleAxisView() = default;
    virtual QAccessible::Role accessibleRole() const = 0;
    virtual QString accessibleValue() const = 0;
    // One step up (direction > 0) or down; false when the view cannot step.
    virtual bool accessibleStep(int /*direction*/) { return false; }
};

// Installs the factory once; every view calls it when made.
void useAxisAccessibility();
// Tells accessibility that `widget`'s value changed.
void announceValue(QWidget* widget, const QString& value);

}  // namespace nimbalo
