#include "NimbaloApp/timeline/widgets/AxisAccessible.h"

#include <QAccessibleWidget>
#include <QWidget>

namespace nimbalo {

namespace {

class AxisAccessibleWidget final : public QAccessibleWidget {
public:
    AxisAccessibleWidget(QWidget* widget, AccessibleAxisView* view)
        : QAccessibleWidget(widget, view->accessibleRole()), view_(view) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value) return view_->accessibleValue();
        return QAccessibleWidget::text(t);
    }
    // Adjustable views step up and down.
    QStringList actionNames() const override {
        QStringList names = QAccessibleWidget::actionNames();
        if (role() == QAccessible::Slider) names << increaseAction() << decreaseAction();
        return names;
    }
    void doAction(const QString& name) override {
        if (name == increaseAction())
            view_->accessibleStep(1);
        else if (name == decreaseAction())
            view_->accessibleStep(-1);
        else
            QAccessibleWidget::doAction(name);
    }

private:
    AccessibleAxisView* view_;
};

QAccessibleInterface* axisAccessibleFactory(const QString&, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    auto* view = dynamic_cast<AccessibleAxisView*>(object);
    if (!widget || !view) return nullptr;
    return new AxisAccessibleWidget(widget, view);
}

}  // namespace

void useAxisAccessibility() {
    static const bool installed = [] {
        QAccessible::installFactory(axisAccessibleFactory);
        return true;
    }();
    (void)installed;
}

void announceValue(QWidget* widget, const QString& value) {
    QAccessibleValueChangeEvent event(widget, value);
    QAccessible::updateAccessibility(&event);
}

}  // namespace nimbalo
