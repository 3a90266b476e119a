#pragma once
// A menu as data: items with their titles, shortcuts, enabled and checked
// states and actions, dividers and submenus. The menu bar, the timeline's
// context menus and the command palette are built as such trees by plain
// functions of the model and drawn by one renderer, so what a menu holds in
// a given state is tested without a widget.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace nimbalo {

enum class CommandId : uint8_t;  // the catalogue's (editing/commands/Commands.h)

// What the platform gives an item beyond its title: the application menu's
// standing items and the Window menu's list of open windows, which the
// renderer fills in when the menu opens.
enum class MenuRole : uint8_t { none, about, settings, quit, windowList };

struct MenuSpec {
    enum class Kind : uint8_t { item, separator, menu };

    Kind kind = Kind::item;
    std::string id;        // stable, for lookups and tests ("file.save")
    std::string title;
    std::string shortcut;  // the key equivalent in mac notation ("⇧⌘R"); empty: none (KeyMap reads it)
    bool enabled = true;
    bool checkable = false;  // a toggle, drawn with a check mark when `checked`
    bool checked = false;
    std::string help;  // the tooltip
    // Runs only while enabled; none does nothing.
    std::function<void()> action;
    std::vector<MenuSpec> submenu;  // a menu's items
    MenuRole role = MenuRole::none;
    // The catalogue's command the item is a projection of; none for an item
    // of the menus' own (recent files, the application's and the document's
    // items, those no catalogue row holds yet).
    std::optional<CommandId> command;

    bool isSeparator() const { return kind == Kind::separator; }
    bool isMenu() const { return kind == Kind::menu; }

    // ---- makers, so a builder reads as a list
    static MenuSpec item(std::string id, std::string title, std::string shortcut, bool enabled,
                         std::function<void()> action);
    static MenuSpec separator();
    static MenuSpec menu(std::string id, std::string title, std::vector<MenuSpec> items, bool enabled = true);
    MenuSpec& withHelp(std::string text);
    MenuSpec& withCheck(bool on);
    MenuSpec& withRole(MenuRole r);

    // The item (or menu) with this id anywhere below; none when absent.
    const MenuSpec* find(const std::string& id) const;
    MenuSpec* find(const std::string& id);
    // Runs the item's action when it is enabled; false when it did not run.
    bool trigger() const;
};

// Disables every item of `items` (a group that cannot act as a whole),
// submenus included, keeping titles and shortcuts.
void disableAll(std::vector<MenuSpec>& items);

// Appends `more` to `items`.
void append(std::vector<MenuSpec>& items, std::vector<MenuSpec> more);

}  // namespace nimbalo
