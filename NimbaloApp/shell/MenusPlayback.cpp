// The Playback menu: transport, the In and Out points and the cuts at the
// playhead. Its commands come from the window's one catalogue; those whose
// keys the window takes itself name the key in the title and carry none.
#include "NimbaloApp/editing/commands/Commands.h"
#include "NimbaloApp/shell/MenuActions.h"

namespace nimbalo::Menus {

namespace {

MenuSpec fromCatalogue(const MenuInputs& in, const MenuState& s, CommandId id, const std::string& menuId) {
    return commandItem(in, s, id, menuId);
}

}  // namespace

MenuSpec playbackMenu(const MenuInputs& in, const MenuState& s) {
    const bool video = s.videoLoaded;
    AppModel* m = s.model.get();
    std::vector<MenuSpec> items{
        fromCatalogue(in, s, CommandId::togglePlay, "playback.play"),
        fromCatalogue(in, s, CommandId::stepBack, "playback.back"),
        fromCatalogue(in, s, CommandId::stepForward, "playback.forward"),
        MenuSpec::separator(),
        fromCatalogue(in, s, CommandId::markIn, "playback.in"),
        fromCatalogue(in, s, CommandId::markOut, "playback.out"),
        MenuSpec::item("playback.clearTrim", "Clear Trim", "", video, onWindow(in, s, [](Features& w) {
                           const double whole = w.model.preview().duration();
                           w.model.checkpoint();
                           w.model.preview().setTrimEnds(0.0, whole);
                       })),
        MenuSpec::separator(),
    };
    // One slot on ⌘B: bold while a title's text is typed on the canvas.
    if (m && m->window().editingTitle())
        items.push_back(MenuSpec::item("playback.bold", "Bold", "\u2318B", true,
                                       onWindow(in, s, [](Features& w) { w.items.toggleBoldOfEditedTitle(); })));
    else
        items.push_back(fromCatalogue(in, s, CommandId::splitAtPlayhead, "playback.split"));
    items.push_back(fromCatalogue(in, s, CommandId::deleteClipAtPlayhead, "playback.deleteClip"));
    items.push_back(fromCatalogue(in, s, CommandId::cutInOutRange, "playback.cutRange"));
    items.push_back(fromCatalogue(in, s, CommandId::freezeFrame, "playback.freeze"));
    items.push_back(MenuSpec::item("playback.reset", "Reset Edits", "", m && m->edits().has_value(),
                                   onWindow(in, s, [](Features& w) {
                                       w.model.apply(ostrel::EditList::identity(w.model.sourceDuration()));
                                   })));
    return MenuSpec::menu("playback", "Playback", std::move(items));
}

}  // namespace nimbalo::Menus
