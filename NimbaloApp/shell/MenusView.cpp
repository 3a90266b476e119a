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

constexpr double kZoomInStep = 1.5;
constexpr double kZoomOutStep = 2.0 / 3.0;
constexpr double kMostZoom = 12;
constexpr double kLeastZoomToLeave = 1.01;  // zooming out from closer than this changes almost nothing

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
    const bool video = s.videoLoaded;
    WindowState* win = s.model ? &s.model->window() : nullptr;
    const LaterActions& later = in.later;
    std::vector<MenuSpec> items{
        MenuSpec::item("view.palette", "Search Actions\u2026", "\u2318K", s.model != nullptr,
                       onWindow(in, s, [](Features& w) {
                           WindowState& ws = w.model.window();
                           ws.setShowCommands(!ws.showCommands());
                       })),
        MenuSpec::item("view.note", "Give a Note\u2026", "\u21E7\u2318K", video,
                       onWindow(in, s, [open = later.openNote](Features& w) {
                           if (open) open(w);
                       })),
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
    const bool inspector = win && win->showInspector();
    items.push_back(MenuSpec::item("view.inspector", inspector ? "Hide Inspector" : "Show Inspector",
                                   "\u2325\u2318I", win != nullptr, onWindow(in, s, [](Features& w) {
                                       WindowState& ws = w.model.window();
                                       ws.setShowInspector(!ws.showInspector());
                                   })));
    items.push_back(MenuSpec::separator());
    const double zoom = win ? win->timelineZoom() : 1.0;
    items.push_back(MenuSpec::item("view.zoomIn", "Zoom In Timeline", "\u2318=", video && zoom < kMostZoom,
                                   onWindow(in, s, [](Features& w) { w.model.window().zoomTimeline(kZoomInStep); })));
    items.push_back(MenuSpec::item("view.zoomOut", "Zoom Out Timeline", "\u2318-", video && zoom > kLeastZoomToLeave,
                                   onWindow(in, s, [](Features& w) { w.model.window().zoomTimeline(kZoomOutStep); })));
    items.push_back(commandItem(in, s, CommandId::fitTimeline, "view.fit"));
    return MenuSpec::menu("view", "View", std::move(items));
}

MenuSpec helpMenu(const MenuInputs& in, const MenuState& s) {
    return MenuSpec::menu(
        "help", "Help",
        {
            MenuSpec::item("help.palette", "Search Actions\u2026", "", s.model != nullptr,
                           onWindow(in, s, [](Features& w) { w.model.window().setShowCommands(true); })),
            MenuSpec::separator(),
            MenuSpec::item("help.support", in.appName + " Support\u2026", "", true, openPage(in, supportAddress(in))),
            MenuSpec::item("help.privacy", "Privacy Policy\u2026", "", true, openPage(in, privacyAddress(in))),
        });
}

}  // namespace nimbalo::Menus
