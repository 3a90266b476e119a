#include "NimbaloApp/timeline/widgets/ClipMenuPopup.h"

#include <QAction>
#include <QMenu>

namespace nimbalo {

namespace {

void fillClipMenu(QMenu* menu, const std::vector<MenuSpec>& items) {
    menu->setToolTipsVisible(true);
    for (const auto& spec : items) {
        if (spec.isSeparator()) {
            menu->addSeparator();
            continue;
        }
        const QString title = QString::fromStdString(spec.title);
        if (spec.isMenu()) {
            QMenu* sub = menu->addMenu(title);
            sub->setEnabled(spec.enabled);
            sub->setToolTip(QString::fromStdString(spec.help));
            sub->menuAction()->setToolTip(QString::fromStdString(spec.help));
            fillClipMenu(sub, spec.submenu);
            continue;
        }
        QAction* action = menu->addAction(title);
        action->setObjectName(QString::fromStdString(spec.id));
        action->setEnabled(spec.enabled);
        action->setCheckable(spec.checkable);
        action->setChecked(spec.checked);
        if (!spec.help.empty()) action->setToolTip(QString::fromStdString(spec.help));
        if (spec.action) QObject::connect(action, &QAction::triggered, menu, [run = spec.action] { run(); });
    }
}

}  // namespace

QMenu* clipMenuFor(const std::vector<MenuSpec>& items, QWidget* parent) {
    auto* menu = new QMenu(parent);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    fillClipMenu(menu, items);
    return menu;
}

void popUpClipMenu(const std::vector<MenuSpec>& items, QWidget* parent, QPoint at) {
    clipMenuFor(items, parent)->popup(at);
}

}  // namespace nimbalo
