#pragma once
// Menu items of the catalogue's commands. A context menu's act on the window
// the menu was opened in: a command that acts on the thing the menu was
// opened on (a clip's speed or slip, an audio clip's lane or removal) is
// given it in the call; the menus' toggles and pickers of one item's looks
// stay their own. The menu bar's act on the window the menus were built for,
// found again when chosen; the overlays and animations among them are the
// same in the Insert menu and in the timeline's add menus.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "NimbaloApp/editing/Features.h"
#include "NimbaloApp/editing/commands/Commands.h"
#include "NimbaloApp/kit/MenuInputs.h"
#include "NimbaloApp/kit/MenuSpec.h"

namespace nimbalo {

class AppModel;

namespace Menus {

// The command's item: its title (`title` when given), shortcut, help, enabled
// rule and action on `window` with `call`'s arguments; `window` must outlive it.
MenuSpec commandItem(Features& window, CommandId id, std::string menuId, std::string title = {}, CommandCall call = {});
// The same in a context menu, which binds no key: no shortcut shows.
MenuSpec contextItem(Features& window, CommandId id, std::string menuId, std::string title = {}, CommandCall call = {});
// The same with `instead` (when set) run in place of the command's action,
// with the call's items selected first: what a later part of the editor does.
MenuSpec contextItem(Features& window, CommandId id, std::string menuId, std::string title, CommandCall call,
                     const std::function<void(Features&)>& instead);

// Context-menu items that are no catalogue command, each with its whole
// submenu: pickers and toggles of one item's own looks and settings, a
// heading, and what opens a control's own editor in place. The File menu's
// recording sources are the menu bar's own items (Menus::isOwnItem).
bool isOwnContextItem(const std::string& id);

// The active project as every group sees it, read (observed) once per build.
struct MenuState {
    std::shared_ptr<AppModel> model;  // the active model; none before any project window became main
    Features* window = nullptr;       // its features
    bool videoLoaded = false;         // its footage has a first clip
    bool hasFile = false;             // it was saved or opened from a file
};

// Runs `act` on the window the menus were built for; nothing when there was
// none or its model has gone.
inline std::function<void()> onWindow(const MenuInputs& in, const MenuState& s, std::function<void(Features&)> act) {
    std::weak_ptr<AppModel> model = s.model;
    const MenuInputs* inputs = &in;
    return [inputs, model, act = std::move(act)] {
        // Held for the call: the window's features stay while it runs.
        const std::shared_ptr<AppModel> m = model.lock();
        if (!m) return;
        if (Features* w = inputs->features(*m)) act(*w);
    };
}

// The item of a catalogue command: its title (the key named in it when the
// window takes the key itself, else its shortcut), enabled rule, check mark
// and action, on the window the menus were built for.
MenuSpec commandItem(const MenuInputs& in, const MenuState& s, CommandId id, std::string menuId);
// The same with `instead` (when set) run in place of the command's action:
// what a later part of the editor, or a test, does for it.
MenuSpec commandItem(const MenuInputs& in, const MenuState& s, CommandId id, std::string menuId,
                     const std::function<void(Features&)>& instead);

// What a later part of the editor does in place of a command, when it says.
template <class Later, class... Args>
std::function<void(Features&)> instead(const Later& later, Args... args) {
    if (!later) return {};
    return [later, args...](Features& w) { later(w, args...); };
}

// The items that add overlays and animations at the playhead, on the window
// of `s`, or on `window`.
std::vector<MenuSpec> overlayList(const MenuInputs& in, const MenuState& s);
std::vector<MenuSpec> animationList(const MenuInputs& in, const MenuState& s);
std::vector<MenuSpec> overlayItems(const MenuInputs& in, Features& window);
std::vector<MenuSpec> animationItems(const MenuInputs& in, Features& window);

}  // namespace Menus

}  // namespace nimbalo
