// The Playback menu: transport, the In and Out points and the cuts at the
// playhead. Its commands come from the window's one catalogue; those whose
// keys the window takes itself name the key in the title and carry none.
#include "NimbaloApp/editing/commands/Commands.h"
#include "NimbaloApp/shell/MenuActions.h"

namespace nimbalo::Menus {

MenuSpec playbackMenu(const MenuInputs& in, const MenuState& s) {
    AppModel* m = s.model.get();
    std::vector<MenuSpec> items{
        commandItem(in, s, CommandId::togglePlay, "playback.play"),
        commandItem(in, s, CommandId::stepBack, "playback.back"),
        commandItem(in, s, CommandId::stepForward, "playback.forward"),
        commandItem(in, s, CommandId::goToStart, "playback.start"),
        commandItem(in, s, CommandId::goToEnd, "playback.end"),
        MenuSpec::separator(),
        commandItem(in, s, CommandId::markIn, "playback.in"),
        commandItem(in, s, CommandId::markOut, "playback.out"),
        commandItem(in, s, CommandId::clearTrim, "playback.clearTrim"),
        MenuSpec::separator(),
    };
    // One slot for the split's shortcut: bold while a title's text is typed on the canvas.
    if (m && m->window().editingTitle())
        items.push_back(commandItem(in, s, CommandId::bold, "playback.bold"));
    else
        items.push_back(commandItem(in, s, CommandId::splitAtPlayhead, "playback.split"));
    items.push_back(commandItem(in, s, CommandId::deleteClipAtPlayhead, "playback.deleteClip"));
    items.push_back(commandItem(in, s, CommandId::cutInOutRange, "playback.cutRange"));
    items.push_back(commandItem(in, s, CommandId::freezeFrame, "playback.freeze"));
    items.push_back(commandItem(in, s, CommandId::resetEdits, "playback.reset"));
    return MenuSpec::menu("playback", "Playback", std::move(items));
}

}  // namespace nimbalo::Menus
