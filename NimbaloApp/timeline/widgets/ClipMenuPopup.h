#pragma once
// Draws a clip menu tree (MenuSpec) as a context menu: titles, enabled and
// checked states, tooltips, dividers and submenus; a chosen entry runs its
// action. The menu deletes itself once closed.
#include <QPoint>
#include <vector>

#include "NimbaloApp/kit/MenuSpec.h"

class QMenu;
class QWidget;

namespace nimbalo {

// The menu for `items`, not yet shown.
QMenu* clipMenuFor(const std::vector<MenuSpec>& items, QWidget* parent);
// Shows `items` at the global point `at`.
void popUpClipMenu(const std::vector<MenuSpec>& items, QWidget* parent, QPoint at);

}  // namespace nimbalo
