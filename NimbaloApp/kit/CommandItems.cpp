// The catalogue's commands as menu items, and the overlays and animations
// the Insert menu and the timeline's add menus share.
#include "NimbaloApp/kit/CommandItems.h"

#include <array>
#include <string_view>

#include "NimbaloApp/editing/commands/CommandRows.h"
#include "NimbaloApp/kit/MenuGroups.h"
#include "NimbaloApp/model/KeyMap.h"

namespace nimbalo::Menus {

MenuSpec commandItem(const MenuInputs& in, const MenuState& s, CommandId id, std::string menuId) {
    const Command& c = Commands::get(id);
    const bool windowKey = !c.keys.empty();
    // A toggle keeps its title and shows its state as a check mark.
    std::string title = c.checked || !s.window ? c.title : c.titleFor(*s.window);
    if (windowKey) title += "  (" + KeyMap::text(c.shortcut) + ")";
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

namespace {

// Context-menu items that are no window's commands (a prefix ending in "."
// takes its whole group): the audio clip's and device track's toggles, the
// pickers of a transition, a screenshot's hold, a still's length, a
// callout's style, a rotation's angle and a fold's pose, the recording's
// heading, and the items that open a control's own editor in place (a
// track's name, a card's editor, a keyframe in its lane, which the lane's
// drags edit too).
constexpr std::array<std::string_view, 18> kOwnContextItems = {
    "audio.loop",   "audio.duck",     "transition.",   "recording.header", "recording.hold", "hold.",
    "still.",       "event.callout.", "event.angle.",  "event.pose.",      "device.rename",  "card.edit",
    "clip.link",    "clip.hide",      "cover.hide",    "event.editKey",    "event.delete.key",
    "event.delete.laneKey",
};

}  // namespace

bool isOwnContextItem(const std::string& id) { return inGroups(id, kOwnContextItems); }

MenuSpec contextItem(Features& window, CommandId id, std::string menuId, std::string title, CommandCall call) {
    MenuSpec item = commandItem(window, id, std::move(menuId), std::move(title), std::move(call));
    item.shortcut.clear();
    return item;
}

MenuSpec contextItem(Features& window, CommandId id, std::string menuId, std::string title, CommandCall call,
                     const std::function<void(Features&)>& instead) {
    MenuSpec item = contextItem(window, id, std::move(menuId), std::move(title), call);
    if (!instead) return item;
    const Command& c = Commands::get(id);
    Features* w = &window;
    item.action = [w, &c, call, instead] {
        if (!c.canRun(*w, call)) return;
        CommandRows::selectCalled(w->model, call);
        instead(*w);
    };
    return item;
}

std::vector<MenuSpec> overlayList(const MenuInputs& in, const MenuState& s) {
    const LaterActions& later = in.later;
    return {
        commandItem(in, s, CommandId::addTitle, "insert.title"),
        commandItem(in, s, CommandId::addPicture, "insert.picture"),
        commandItem(in, s, CommandId::addCaption, "insert.caption", instead(later.addCaptionCue)),
        commandItem(in, s, CommandId::blurArea, "insert.blur"),
        commandItem(in, s, CommandId::addTap, "insert.tap"),
        commandItem(in, s, CommandId::addFaceCam, "insert.faceCam", instead(later.chooseFaceCam)),
        MenuSpec::separator(),
        commandItem(in, s, CommandId::introCard, "insert.introCard",
                    instead(later.insertCard, ostrel::CardKind::intro)),
        commandItem(in, s, CommandId::outroCard, "insert.outroCard",
                    instead(later.insertCard, ostrel::CardKind::outro)),
    };
}

std::vector<MenuSpec> animationList(const MenuInputs& in, const MenuState& s) {
    const LaterActions& later = in.later;
    // The catalogue keeps the camera moves in the order of the move kinds'
    // list, each named for its kind's stored name.
    std::vector<MenuSpec> moves;
    for (auto id = size_t(CommandId::addOrbit); id <= size_t(CommandId::addCustomMove); ++id) {
        const Command& move = Commands::get(CommandId(id));
        moves.push_back(commandItem(in, s, move.id, "insert.move." + move.name.substr(std::string("add-").size())));
    }
    return {
        commandItem(in, s, CommandId::zoomHere, "insert.zoom"),
        MenuSpec::menu("insert.cameraMove", "Camera Move", std::move(moves)),
        commandItem(in, s, CommandId::addDeviceMove, "insert.deviceMove"),
        commandItem(in, s, CommandId::addRotationMarker, "insert.rotation", instead(later.addRotationMarker)),
        commandItem(in, s, CommandId::addFoldKeyframe, "insert.fold", instead(later.addFoldMarker)),
    };
}

namespace {

MenuState stateOf(Features& w) {
    MenuState s;
    s.model = w.sharedModel();
    s.window = &w;
    return s;
}

}  // namespace

std::vector<MenuSpec> overlayItems(const MenuInputs& in, Features& w) { return overlayList(in, stateOf(w)); }

std::vector<MenuSpec> animationItems(const MenuInputs& in, Features& w) { return animationList(in, stateOf(w)); }

}  // namespace nimbalo::Menus
