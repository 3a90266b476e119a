#pragma once
// The header's small controls: `ToolIcon` (a symbol, and a title beside it
// when given, at least 30 points wide and 26 tall) as the face of
// `ToolButton` (a borderless button whose help is its tooltip and spoken
// name) and of the header's menus.
#include <QToolButton>

class QMenu;
class QStyleOptionToolButton;
#include <functional>
#include <optional>
#include <string>

#include "NimbaloApp/kit/widgets/CommandButton.h"

namespace nimbalo {

// Dresses `button` as a ToolIcon: the symbol at 14, the title at 12 with 5
// points either side, 26 tall; `name` the spoken name when given.
void dressToolIcon(QToolButton* button, const std::string& symbol, const std::optional<std::string>& title,
                   const std::optional<std::string>& name = std::nullopt);

class ToolButton : public QToolButton {
public:
    ToolButton(const std::string& symbol, const std::optional<std::string>& title, const std::string& help,
               std::function<void()> action, QWidget* parent = nullptr);
};

// A catalogue row's button dressed as a ToolIcon without a title: the row's
// symbol, tooltip and spoken name, rule and action.
CommandButton* commandTool(Features& window, CommandId id, QWidget* parent, CommandCall call = {});

// A button that opens its menu below itself as it is pressed (pointer, key or
// spoken press) with QMenu::popup(): a QToolButton's own menu runs in a nested
// event loop. Drawn with a menu's arrow, as one with a menu set.
class ToolMenuButton : public QToolButton {
public:
    explicit ToolMenuButton(QWidget* parent = nullptr);
    QMenu* dropMenu() const { return menu_; }
    void openMenu();

protected:
    void initStyleOption(QStyleOptionToolButton* option) const override;

private:
    QMenu* menu_;
    // The press that closed the menu (outside it, on this button) does not open it again.
    bool justClosed_ = false;
};

}  // namespace nimbalo
