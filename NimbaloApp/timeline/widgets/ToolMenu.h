#pragma once
// A menu made from its data: the timeline's context menus and the header's
// add menus draw their MenuSpec lists through this one function.
#include <QMenu>
#include <functional>
#include <vector>

#include "NimbaloApp/kit/MenuSpec.h"

namespace nimbalo {

// Fills `menu` with `items`; each action runs its item's action when chosen.
void fillMenu(QMenu* menu, const std::vector<MenuSpec>& items);
// A new menu of `items`, owned by `parent`; none when there are no items.
QMenu* specMenu(const std::vector<MenuSpec>& items, QWidget* parent);
// A new menu owned by `parent` whose items `items` makes again each time it
// opens, so their enabled states are those of that moment.
QMenu* liveMenu(std::function<std::vector<MenuSpec>()> items, QWidget* parent);
// Shows `items` at `globalPos`; the menu deletes itself once closed.
void popupMenu(const std::vector<MenuSpec>& items, QWidget* parent, const QPoint& globalPos);

}  // namespace nimbalo
