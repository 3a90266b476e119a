// The Insert menu: the overlays and animations the timeline's add menus
// offer, then the operations on the whole video (make, refine, direct, snap
// to the beat, captions), all of them the catalogue's commands.
#include "NimbaloApp/editing/commands/Commands.h"
#include "NimbaloApp/shell/MenuActions.h"

namespace nimbalo::Menus {

namespace {

// What a later part of the editor does in place of a command, when it says.
template <class Later, class... Args>
std::function<void(Features&)> instead(const Later& later, Args... args) {
    if (!later) return {};
    return [later, args...](Features& w) { later(w, args...); };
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

MenuState stateOf(Features& w) {
    MenuState s;
    s.model = w.sharedModel();
    s.window = &w;
    return s;
}

}  // namespace

std::vector<MenuSpec> overlayItems(const MenuInputs& in, Features& w) { return overlayList(in, stateOf(w)); }

std::vector<MenuSpec> animationItems(const MenuInputs& in, Features& w) { return animationList(in, stateOf(w)); }

MenuSpec insertMenu(const MenuInputs& in, const MenuState& s) {
    if (!s.model || !s.window)
        return MenuSpec::menu("insert", "Insert", {commandItem(in, s, CommandId::refineVideo, "insert.refine")});
    const LaterActions& later = in.later;
    std::vector<MenuSpec> items = overlayList(in, s);
    items.push_back(MenuSpec::separator());
    append(items, animationList(in, s));
    items.push_back(MenuSpec::separator());
    items.push_back(commandItem(in, s, CommandId::autoCreate, "insert.make"));
    std::function<void(Features&)> polish;
    if (later.polishWholeVideo)
        polish = [polishing = later.polishWholeVideo](Features& f) {
            f.modes.switchMode(AppMode::edit);
            polishing(f);
        };
    items.push_back(commandItem(in, s, CommandId::refineVideo, "insert.refine", polish));
    std::function<void(Features&)> direct;
    if (later.applyDirector)
        direct = [director = later.applyDirector](Features& f) { Commands::directWholeVideo(f, director); };
    items.push_back(commandItem(in, s, CommandId::directVideo, "insert.direct", direct));
    items.push_back(commandItem(in, s, CommandId::snapToBeat, "insert.beat"));
    items.push_back(
        commandItem(in, s, CommandId::generateCaptions, "insert.captions", instead(later.generateCaptions)));
    // Without a recording nothing here can act.
    if (!s.videoLoaded) disableAll(items);
    return MenuSpec::menu("insert", "Insert", std::move(items));
}

}  // namespace nimbalo::Menus
