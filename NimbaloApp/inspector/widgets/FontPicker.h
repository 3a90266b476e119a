#pragma once
// The inspector's font menu, bound to a family name: the title fonts (the
// bound family ahead of them when it is not one), a separator and every
// installed family under "All Fonts", each entry drawn in its own font
// through the title renderer's lookup (so "SF Pro" shows as it will render).
// Picking an entry writes its name; the menu is built again only when the
// family changes.
#include <QMenu>
#include <QPushButton>

#include <memory>
#include <string>

#include "NimbaloApp/inspector/FontMenu.h"
#include "NimbaloApp/model/Binding.h"

namespace nimbalo {

class FontPicker : public QPushButton {
public:
    explicit FontPicker(Binding<std::string> family, QWidget* parent = nullptr);

    QMenu* popup() const { return menu_; }
    // The entry of the bound family in the menu's head.
    int selectedIndex() const { return selected_; }
    int builds() const { return builds_; }
    // Builds the menu when the bound family changed since the last build.
    void refresh();
    QSize minimumSizeHint() const override;

private:
    QAction* entry(const std::string& name, QMenu* menu);

    Binding<std::string> family_;
    FontMenuBuilds built_;
    QMenu* menu_ = nullptr;
    int selected_ = -1;
    int builds_ = 0;
    std::shared_ptr<void> watch_;
};

}  // namespace nimbalo
