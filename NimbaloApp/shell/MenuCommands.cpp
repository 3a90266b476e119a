// Menu items projected from the catalogue's rows, and the few items that are
// not commands of a window.
#include <array>
#include <string_view>

#include "NimbaloApp/editing/commands/Commands.h"
#include "NimbaloApp/shell/CommandItems.h"
#include "NimbaloApp/shell/MenuActions.h"

namespace nimbalo::Menus {

namespace {

// Menu items that are no window's commands, each with its whole submenu:
// the application's own, the document's (they act on the file through the
// document), the lists of recent files and recording sources, the device
// handles' setting, the window list and the maker's pages.
constexpr std::array<std::string_view, 16> kOwnItems = {
    "app.",      "file.new",       "file.open",    "file.recent",        "file.record", "file.close",
    "file.save", "file.duplicate", "file.saveAs",  "file.rename",        "file.move",   "file.revert",
    "window.",   "help.support",   "help.privacy", "view.deviceHandles",
};

}  // namespace

bool isOwnItem(const std::string& id) {
    for (std::string_view own : kOwnItems) {
        if (!id.starts_with(own)) continue;
        // "file.save" is not "file.saveAs"; a prefix ending in "." takes its whole group.
        if (own.ends_with('.') || id.size() == own.size() || id[own.size()] == '.') return true;
    }
    return false;
}

MenuSpec commandItem(const MenuInputs& in, const MenuState& s, CommandId id, std::string menuId) {
    const Command& c = Commands::get(id);
    const bool windowKey = !c.keys.empty();
    // A toggle keeps its title and shows its state as a check mark.
    std::string title = c.checked || !s.window ? c.title : c.titleFor(*s.window);
    if (windowKey) title += "  (" + c.shortcut + ")";
    MenuSpec item = MenuSpec::item(std::move(menuId), std::move(title), windowKey ? std::string() : c.shortcut,
                                   s.window && c.enabled(*s.window), onWindow(in, s, [&c](Features& w) {
                                       // Chosen by its key after a change the menu has not caught up with.
                                       if (c.enabled(w)) c.run(w, CommandCall{});
                                   }));
    if (c.checked) item.withCheck(s.window && c.checked(*s.window));
    if (!c.help.empty()) item.withHelp(c.help);
    item.command = id;
    return item;
}

MenuSpec commandItem(const MenuInputs& in, const MenuState& s, CommandId id, std::string menuId,
                     const std::function<void(Features&)>& instead) {
    MenuSpec item = commandItem(in, s, id, std::move(menuId));
    if (!instead) return item;
    const Command& c = Commands::get(id);
    item.action = onWindow(in, s, [&c, instead](Features& w) {
        if (c.enabled(w)) instead(w);
    });
    return item;
}

MenuSpec commandItem(Features& window, CommandId id, std::string menuId, std::string title, CommandCall call) {
    const Command& c = Commands::get(id);
    Features* w = &window;
    MenuSpec item = MenuSpec::item(std::move(menuId), title.empty() ? c.titleFor(window) : std::move(title), c.shortcut,
                                   c.canRun(window, call), [w, &c, call] {
                                       if (c.canRun(*w, call)) c.run(*w, call);
                                   });
    if (c.checked) item.withCheck(c.checked(window));
    if (!c.help.empty()) item.withHelp(c.help);
    item.command = id;
    return item;
}

}  // namespace nimbalo::Menus
