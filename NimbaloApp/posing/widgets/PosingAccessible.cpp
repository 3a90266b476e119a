#include "NimbaloApp/posing/widgets/PosingAccessible.h"

#include <QAccessibleWidget>
#include <QWidget>
#include <map>

namespace nimbalo {

namespace {

class LayerAccessible;

// One element, read afresh from the layer at each question, so it follows
// what the layer shows.
class ElementAccessible final : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    ElementAccessible(LayerAccessible* layer, int index) : layer_(layer), index_(index) {}

    bool isValid() const override;
    QObject* object() const override { return nullptr; }
    QWindow* window() const override;
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override {
        const auto e = element();
        if (t == QAccessible::Name) return e.name;
        if (t == QAccessible::Description) return e.description;
        return {};
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override;
    QAccessible::Role role() const override {
        return element().button ? QAccessible::Button : QAccessible::Grouping;
    }
    QAccessible::State state() const override { return {}; }
    void* interface_cast(QAccessible::InterfaceType type) override {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
    }

    QStringList actionNames() const override {
        QStringList names;
        for (const auto& a : element().actions) names << a.name;
        return names;
    }
    void doAction(const QString& name) override {
        for (const auto& a : element().actions)
            if (a.name == name) {
                a.run();
                return;
            }
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    LayerAccessible* layer_;
    int index_;
    PosingElement element() const;
};

class LayerAccessible final : public QAccessibleWidget {
public:
    LayerAccessible(QWidget* w, PosingElements* source) : QAccessibleWidget(w, QAccessible::Grouping), source_(source) {}
    ~LayerAccessible() override {
        for (const auto& [i, id] : ids_) QAccessible::deleteAccessibleInterface(id);
    }

    std::vector<PosingElement> elements() const {
        return source_->accessibleElements();
    }
    int childCount() const override { return int(elements().size()); }
    QAccessibleInterface* child(int index) const override {
        if (index < 0 || index >= childCount()) return nullptr;
        auto it = ids_.find(index);
        if (it == ids_.end()) {
            auto* made = new ElementAccessible(const_cast<LayerAccessible*>(this), index);
            it = ids_.emplace(index, QAccessible::registerAccessibleInterface(made)).first;
        }
        return QAccessible::accessibleInterface(it->second);
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        for (const auto& [i, id] : ids_)
            if (QAccessible::accessibleInterface(id) == child) return i;
        return -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        const QPoint local = widget()->mapFromGlobal(QPoint(x, y));
        const auto all = elements();
        for (int i = int(all.size()) - 1; i >= 0; --i)
            if (all[size_t(i)].rect.contains(local)) return child(i);
        return nullptr;
    }
    QWidget* layerWidget() const { return widget(); }
    QString text(QAccessible::Text t) const override {
        return t == QAccessible::Name ? QStringLiteral("Posing") : QAccessibleWidget::text(t);
    }

private:
    PosingElements* source_;
    mutable std::map<int, QAccessible::Id> ids_;
};

bool ElementAccessible::isValid() const { return layer_->isValid() && index_ < layer_->childCount(); }
QWindow* ElementAccessible::window() const { return layer_->window(); }
QAccessibleInterface* ElementAccessible::parent() const { return layer_; }
PosingElement ElementAccessible::element() const {
    const auto all = layer_->elements();
    return index_ < int(all.size()) ? all[size_t(index_)] : PosingElement{};
}
QRect ElementAccessible::rect() const {
    const QRectF r = element().rect;
    const QWidget* w = layer_->layerWidget();
    return QRect(w->mapToGlobal(r.topLeft().toPoint()), r.size().toSize());
}

QAccessibleInterface* factory(const QString&, QObject* object) {
    auto* w = qobject_cast<QWidget*>(object);
    auto* source = dynamic_cast<PosingElements*>(object);
    if (!w || !source) return nullptr;
    return new LayerAccessible(w, source);
}

}  // namespace

void PosingAccessible::install() {
    static const bool installed = [] {
        QAccessible::installFactory(factory);
        return true;
    }();
    (void)installed;
}

}  // namespace nimbalo
