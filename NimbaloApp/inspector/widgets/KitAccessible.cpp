#include "NimbaloApp/inspector/widgets/KitAccessible.h"

#include <QAbstractButton>
#include <QAccessibleWidget>

namespace nimbalo {

namespace {

class KitAccessibleWidget final : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    KitAccessibleWidget(QWidget* w, KitAccessibleControl* control)
        : QAccessibleWidget(w, control->kitRole()), control_(control) {}

    QAccessible::Role role() const override {
        return control_->kitHidden() ? QAccessible::NoRole : control_->kitRole();
    }
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        if (control_->kitHidden()) s.invisible = true;
        if (control_->kitSelected()) s.selected = true;
        return s;
    }
    QString text(QAccessible::Text t) const override {
        switch (t) {
            case QAccessible::Name:
                return control_->kitName();
            case QAccessible::Value:
                return control_->kitValue();
            default:
                return QAccessibleWidget::text(t);
        }
    }

    int childCount() const override { return int(control_->kitParts().size()); }
    QAccessibleInterface* child(int index) const override {
        const auto parts = control_->kitParts();
        if (index < 0 || index >= parts.size()) return nullptr;
        return QAccessible::queryAccessibleInterface(parts[index]);
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        if (!child) return -1;
        return int(control_->kitParts().indexOf(qobject_cast<QWidget*>(child->object())));
    }

    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::ValueInterface && control_->kitAdjustable())
            return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    QStringList actionNames() const override {
        QStringList names = QAccessibleWidget::actionNames();
        if (qobject_cast<QAbstractButton*>(widget())) names.prepend(pressAction());
        return names;
    }
    void doAction(const QString& name) override {
        if (name == pressAction()) {
            if (auto* button = qobject_cast<QAbstractButton*>(widget())) button->click();
            return;
        }
        QAccessibleWidget::doAction(name);
    }

    QVariant currentValue() const override {
        const auto a = control_->kitAdjustable();
        return a ? QVariant(a->value) : QVariant();
    }
    void setCurrentValue(const QVariant& value) override { control_->kitAdjust(value.toDouble()); }
    QVariant maximumValue() const override {
        const auto a = control_->kitAdjustable();
        return a ? QVariant(a->upper) : QVariant();
    }
    QVariant minimumValue() const override {
        const auto a = control_->kitAdjustable();
        return a ? QVariant(a->lower) : QVariant();
    }
    QVariant minimumStepSize() const override {
        const auto a = control_->kitAdjustable();
        return a ? QVariant(a->step) : QVariant();
    }

private:
    KitAccessibleControl* control_;
};

QAccessibleInterface* kitAccessibleFactory(const QString&, QObject* object) {
    auto* w = qobject_cast<QWidget*>(object);
    if (!w) return nullptr;
    auto* control = dynamic_cast<KitAccessibleControl*>(w);
    return control ? new KitAccessibleWidget(w, control) : nullptr;
}

}  // namespace

void installKitAccessibility() {
    static const bool installed = [] {
        QAccessible::installFactory(kitAccessibleFactory);
        return true;
    }();
    (void)installed;
}

}  // namespace nimbalo
