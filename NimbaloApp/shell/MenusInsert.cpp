// The Insert menu: the overlays and animations the timeline's add menus
// offer, then the operations on the whole video (make, refine, direct, snap
// to the beat, captions).
#include "NimbaloApp/editing/commands/Commands.h"
#include "NimbaloApp/shell/MenuActions.h"
#include "OstrelKit/timeline/CameraShot.h"

namespace nimbalo::Menus {

namespace {

void toEdit(Features& w) { w.modes.switchMode(AppMode::edit); }

// An item whose operation a later part of the editor brings; until then it
// does nothing.
template <class Later>
std::function<void(Features&)> whenBuilt(const Later& later) {
    return [later](Features& w) {
        if (later) later(w);
    };
}

std::string cardTitle(const AppModel& m, ostrel::CardKind kind) {
    const auto& cards = m.cards();
    const bool on = kind == ostrel::CardKind::intro ? cards.intro : cards.outro;
    const std::string name = kind == ostrel::CardKind::intro ? "Intro Card" : "Outro Card";
    return on ? "Edit " + name : name;
}

bool directWholeVideo(const LaterActions& later, Features& w) {
    if (later.applyDirector) return later.applyDirector(w);
    Director* director = w.recording.ports().director;
    return director && director->applyDirector();
}

std::vector<MenuSpec> overlayList(const MenuInputs& in, const MenuState& s, Features& w) {
    const LaterActions& later = in.later;
    std::vector<MenuSpec> items{
        MenuSpec::item("insert.title", "Title", "", true, onWindow(in, s, [](Features& f) {
                           toEdit(f);
                           f.items.addTitle();
                       })),
        MenuSpec::item("insert.picture", "Picture\u2026", "", true, onWindow(in, s, [](Features& f) {
                           toEdit(f);
                           f.items.addPicture();
                       })),
        MenuSpec::item("insert.caption", "Caption", "", true, onWindow(in, s, whenBuilt(later.addCaptionCue))),
        MenuSpec::item("insert.blur", "Blur Area", "", true, onWindow(in, s, [](Features& f) {
                           toEdit(f);
                           f.items.drawCensor();
                       })),
        MenuSpec::item("insert.tap", "Tap", "", true, onWindow(in, s, [](Features& f) {
                           if (f.model.refuseLocked(ostrel::TrackLane::taps)) return;
                           f.selection.inspectClip();
                           f.model.window().setAddingTaps(true);
                       })),
        MenuSpec::item("insert.faceCam", "Face Cam\u2026", "", true, onWindow(in, s, whenBuilt(later.chooseFaceCam))),
        MenuSpec::separator(),
    };
    for (const auto kind : {ostrel::CardKind::intro, ostrel::CardKind::outro}) {
        const std::string id = kind == ostrel::CardKind::intro ? "insert.introCard" : "insert.outroCard";
        items.push_back(MenuSpec::item(id, cardTitle(w.model, kind), "", true,
                                       onWindow(in, s, [insert = later.insertCard, kind](Features& f) {
                                           if (insert) insert(f, kind);
                                       })));
    }
    return items;
}

std::vector<MenuSpec> animationList(const MenuInputs& in, const MenuState& s) {
    const LaterActions& later = in.later;
    std::vector<MenuSpec> moves;
    for (const auto& choice : ostrel::moveKindChoices()) {
        // "Zoom Here" stands for zooming to an area.
        if (choice.kind == ostrel::CameraMoveKind::zoomToArea) continue;
        moves.push_back(MenuSpec::item("insert.move." + std::string(choice.cli), std::string(choice.name), "", true,
                                       onWindow(in, s, [kind = choice.kind](Features& f) {
                                           toEdit(f);
                                           f.items.addShot(kind);
                                       })));
    }
    return {
        MenuSpec::item("insert.zoom", "Zoom Here", "", true, onWindow(in, s, [](Features& f) {
                           toEdit(f);
                           f.items.addShot(ostrel::CameraMoveKind::zoomToArea);
                       })),
        MenuSpec::menu("insert.cameraMove", "Camera Move", std::move(moves)),
        MenuSpec::item("insert.deviceMove", "Device Move", "", true, onWindow(in, s, [](Features& f) {
                           toEdit(f);
                           f.items.addDeviceMove();
                       })),
        MenuSpec::item("insert.rotation", "Rotation Marker", "", true,
                       onWindow(in, s, whenBuilt(later.addRotationMarker))),
        MenuSpec::item("insert.fold", "Duo Fold Keyframe", "", true, onWindow(in, s, whenBuilt(later.addFoldMarker))),
    };
}

MenuState stateOf(Features& w) {
    MenuState s;
    s.model = w.sharedModel();
    s.window = &w;
    return s;
}

}  // namespace

std::vector<MenuSpec> overlayItems(const MenuInputs& in, Features& w) { return overlayList(in, stateOf(w), w); }

std::vector<MenuSpec> animationItems(const MenuInputs& in, Features& w) { return animationList(in, stateOf(w)); }

MenuSpec insertMenu(const MenuInputs& in, const MenuState& s) {
    if (!s.model || !s.window)
        return MenuSpec::menu("insert", "Insert", {MenuSpec::item("insert.refine", "Refine Current Video", "", false, {})});
    Features& w = *s.window;
    const LaterActions& later = in.later;
    const bool canPolish = w.review.canPolish();
    std::vector<MenuSpec> items = overlayList(in, s, w);
    items.push_back(MenuSpec::separator());
    append(items, animationList(in, s));
    items.push_back(MenuSpec::separator());
    items.push_back(commandItem(in, s, CommandId::autoCreate, "insert.make"));
    items.push_back(MenuSpec::item("insert.refine", "Refine Current Video", "", canPolish,
                                   onWindow(in, s, [polish = later.polishWholeVideo](Features& f) {
                                       toEdit(f);
                                       if (polish)
                                           polish(f);
                                       else
                                           f.review.polishWholeVideo();
                                   }))
                        .withHelp("Adjust camera moves, remove pauses and improve title readability without "
                                  "exporting. Undo restores your edit."));
    items.push_back(MenuSpec::item("insert.direct", "Direct the Whole Video", "", true,
                                   onWindow(in, s, [later](Features& f) {
                                       toEdit(f);
                                       if (f.model.refuseLocked(ostrel::TrackLane::camera)) return;
                                       f.model.checkpoint();
                                       if (!directWholeVideo(later, f)) f.model.beep();
                                   })));
    items.push_back(MenuSpec::item("insert.beat", "Snap to the Beat", "", w.timing.beatClip().has_value(),
                                   onWindow(in, s, [](Features& f) {
                                       toEdit(f);
                                       f.timing.snapToBeat();
                                   })));
    items.push_back(MenuSpec::item("insert.captions", "Auto-Generate Captions", "", !w.model.transcribingCaptions(),
                                   onWindow(in, s, whenBuilt(later.generateCaptions))));
    // Without a recording nothing here can act.
    if (!s.videoLoaded) disableAll(items);
    return MenuSpec::menu("insert", "Insert", std::move(items));
}

}  // namespace nimbalo::Menus
