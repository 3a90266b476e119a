// Menu items projected from the catalogue's rows.
#include "NimbaloApp/editing/commands/Commands.h"
#include "NimbaloApp/shell/MenuActions.h"

namespace nimbalo::Menus {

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
    item.command = id;
    return item;
}

}  // namespace nimbalo::Menus
