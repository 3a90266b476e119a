// The View menu's items (the command palette, the note, the three modes, the
// canvas's overlays, the inspector and the timeline's zoom) and the Help
// menu (the palette again, the maker's support and privacy pages).
#include "NimbaloApp/editing/commands/Commands.h"
#include "NimbaloApp/editing/modes/Modes.h"
#include "NimbaloApp/model/Defaults.h"
#include "NimbaloApp/model/Desktop.h"
#include "NimbaloApp/shell/MenuActions.h"

namespace nimbalo::Menus {

namespace {

bool deviceHandlesShown(const MenuInputs& in) {
    if (!in.defaults) return false;
    const auto v = in.defaults->object("showDeviceHandles");
    return v && v->typeId() == QMetaType::Bool && v->toBool();
}

std::function<void()> openPage(const MenuInputs& in, std::string address) {
    Desktop* desktop = in.desktop;
    return [desktop, address = std::move(address)] {
        if (desktop) desktop->openAddress(address);
    };
}

}  // namespace

MenuSpec viewMenu(const MenuInputs& in, const MenuState& s) {
    std::vector<MenuSpec> items{
        commandItem(in, s, CommandId::toggleCommandPalette, "view.palette"),
        commandItem(in, s, CommandId::giveNote, "view.note", in.later.openNote),
        MenuSpec::separator(),
    };
    // The modes in their order, titled as the switcher titles them.
    const std::pair<AppMode, CommandId> modes[] = {
        {AppMode::style, CommandId::goToStyle}, {AppMode::edit, CommandId::goToEdit}, {AppMode::share, CommandId::goToShare}};
    for (const auto& [mode, command] : modes)
        items.push_back(commandItem(in, s, command, "view.mode." + ModeTable::info(mode).raw));
    items.push_back(MenuSpec::separator());
    items.push_back(commandItem(in, s, CommandId::toggleSafeZones, "view.safeZones"));
    Defaults* defaults = in.defaults;
    const bool handles = deviceHandlesShown(in);
    items.push_back(MenuSpec::item("view.deviceHandles", "Show Device Handles", "", true,
                                   [defaults, handles] {
                                       if (defaults) defaults->set("showDeviceHandles", !handles);
                                   })
                        .withCheck(handles)
                        .withHelp("Keep the rings and arrows on the device, not only while the pointer is over it"));
    items.push_back(commandItem(in, s, CommandId::toggleInspector, "view.inspector"));
    items.push_back(MenuSpec::separator());
    items.push_back(commandItem(in, s, CommandId::zoomInTimeline, "view.zoomIn"));
    items.push_back(commandItem(in, s, CommandId::zoomOutTimeline, "view.zoomOut"));
    items.push_back(commandItem(in, s, CommandId::fitTimeline, "view.fit"));
    return MenuSpec::menu("view", "View", std::move(items));
}

MenuSpec helpMenu(const MenuInputs& in, const MenuState& s) {
    return MenuSpec::menu(
        "help", "Help",
        {
            commandItem(in, s, CommandId::showCommandPalette, "help.palette"),
            MenuSpec::separator(),
            MenuSpec::item("help.support", in.appName + " Support\u2026", "", true, openPage(in, supportAddress(in))),
            MenuSpec::item("help.privacy", "Privacy Policy\u2026", "", true, openPage(in, privacyAddress(in))),
        });
}

}  // namespace nimbalo::Menus
