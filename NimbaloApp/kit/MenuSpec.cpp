#include "NimbaloApp/kit/MenuSpec.h"

#include <utility>

namespace nimbalo {

MenuSpec MenuSpec::item(std::string id, std::string title, std::string shortcut, bool enabled,
                        std::function<void()> action) {
    MenuSpec s;
    s.id = std::move(id);
    s.title = std::move(title);
    s.shortcut = std::move(shortcut);
    s.enabled = enabled;
    s.action = std::move(action);
    return s;
}

MenuSpec MenuSpec::separator() {
    MenuSpec s;
    s.kind = Kind::separator;
    return s;
}

MenuSpec MenuSpec::menu(std::string id, std::string title, std::vector<MenuSpec> items, bool enabled) {
    MenuSpec s;
    s.kind = Kind::menu;
    s.id = std::move(id);
    s.title = std::move(title);
    s.submenu = std::move(items);
    s.enabled = enabled;
    return s;
}

MenuSpec& MenuSpec::withHelp(std::string text) {
    help = std::move(text);
    return *this;
}

MenuSpec& MenuSpec::withCheck(bool on) {
    checkable = true;
    checked = on;
    return *this;
}

MenuSpec& MenuSpec::withRole(MenuRole r) {
    role = r;
    return *this;
}

const MenuSpec* MenuSpec::find(const std::string& wanted) const {
    if (!wanted.empty() && id == wanted) return this;
    for (const auto& s : submenu)
        if (const MenuSpec* found = s.find(wanted)) return found;
    return nullptr;
}

MenuSpec* MenuSpec::find(const std::string& wanted) {
    return const_cast<MenuSpec*>(std::as_const(*this).find(wanted));
}

bool MenuSpec::trigger() const {
    if (kind != Kind::item || !enabled || !action) return false;
    action();
    return true;
}

void disableAll(std::vector<MenuSpec>& items) {
    for (auto& s : items) {
        s.enabled = false;
        disableAll(s.submenu);
    }
}

void append(std::vector<MenuSpec>& items, std::vector<MenuSpec> more) {
    for (auto& s : more) items.push_back(std::move(s));
}

}  // namespace nimbalo
