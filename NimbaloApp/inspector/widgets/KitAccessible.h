#pragma once
// How the kit's controls present themselves to assistive technologies: each
// control says its role, name and spoken value, which of its parts are
// shown (the rest, such as a slider's title or an axis letter, are left
// out), and, when it is adjustable, its range and how a new value is written.
#include <QAccessible>
#include <QList>
#include <QString>
#include <QWidget>
#include <optional>

namespace nimbalo {

class KitAccessibleControl {
public:
    struct Adjustable {
        double value = 0, lower = 0, upper = 1, step = 0;
    };

    virtual ~KitAccessibleControl() = default;
    virtual QAccessible::Role kitRole() const = 0;
    virtual QString kitName() const { return {}; }
    virtual QString kitValue() const { return {}; }
    // The parts shown to assistive technologies, in order; none by default.
    virtual QList<QWidget*> kitParts() const { return {}; }
    // Hidden: presented as nothing at all.
    virtual bool kitHidden() const { return false; }
    virtual bool kitSelected() const { return false; }
    virtual std::optional<Adjustable> kitAdjustable() const { return std::nullopt; }
    virtual void kitAdjust(double) {}
};

// Registers the kit's presentation with Qt's accessibility, once.
void installKitAccessibility();

}  // namespace nimbalo
