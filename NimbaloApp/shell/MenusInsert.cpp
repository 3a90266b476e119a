// The Insert menu: the overlays and animations the timeline's add menus
// offer too (the kit's, CommandItems.h), then the operations on the whole video (make, refine, direct, snap
// to the beat, captions), all of them the catalogue's commands.
#include "NimbaloApp/editing/commands/Commands.h"
#include "NimbaloApp/shell/MenuActions.h"

namespace nimbalo::Menus {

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
