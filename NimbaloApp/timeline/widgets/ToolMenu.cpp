#include "NimbaloApp/timeline/widgets/ToolMenu.h"

namespace nimbalo {

void fillMenu(QMenu* menu, const std::vector<MenuSpec>& items) {
    for (const auto& item : items) {
        if (item.isSeparator()) {
            menu->addSeparator();
            continue;
        }
        if (item.isMenu()) {
            QMenu* sub = menu->addMenu(QString::fromStdString(item.title));
            sub->setEnabled(item.enabled);
            sub->menuAction()->setObjectName(QString::fromStdString(item.id));
            fillMenu(sub, item.submenu);
            continue;
        }
        QAction* a = menu->addAction(QString::fromStdString(item.title));
        a->setObjectName(QString::fromStdString(item.id));
        a->setEnabled(item.enabled);
        a->setCheckable(item.checkable);
        a->setChecked(item.checked);
        if (!item.help.empty()) a->setToolTip(QString::fromStdString(item.help));
        QObject::connect(a, &QAction::triggered, menu, [action = item.action, enabled = item.enabled] {
            if (enabled && action) action();
        });
    }
}

QMenu* specMenu(const std::vector<MenuSpec>& items, QWidget* parent) {
    if (items.empty()) return nullptr;
    auto* menu = new QMenu(parent);
    fillMenu(menu, items);
    return menu;
}

QMenu* liveMenu(std::function<std::vector<MenuSpec>()> items, QWidget* parent) {
    auto* menu = new QMenu(parent);
    fillMenu(menu, items());
    QObject::connect(menu, &QMenu::aboutToShow, menu, [menu, items = std::move(items)] {
        menu->clear();
        fillMenu(menu, items());
    });
    return menu;
}

void popupMenu(const std::vector<MenuSpec>& items, QWidget* parent, const QPoint& globalPos) {
    if (QMenu* menu = specMenu(items, parent)) {
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(globalPos);
    }
}

}  // namespace nimbalo
