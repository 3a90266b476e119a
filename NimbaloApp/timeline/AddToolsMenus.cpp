#include "NimbaloApp/timeline/AddToolsMenus.h"

#include "NimbaloApp/editing/Features.h"
#include "NimbaloApp/model/AppModel.h"
#include "NimbaloApp/shell/Menus.h"

namespace nimbalo::addtools {

bool hasRecording(const AppModel& m) { return m.footage().has_value(); }

std::vector<MenuSpec> overlays(const MenuInputs& in, Features& f) { return Menus::overlayItems(in, f); }

std::vector<MenuSpec> animations(const MenuInputs& in, Features& f) { return Menus::animationItems(in, f); }

std::vector<MenuSpec> track(const MenuInputs& in, Features& f) {
    Features* w = &f;
    const LaterActions& later = in.later;
    auto run = [w](const std::function<void(Features&)>& act) {
        return [w, act] {
            if (act) act(*w);
        };
    };
    return {
        MenuSpec::item("track.device", "Device Track…", "", true, run(later.chooseDeviceTrack)),
        MenuSpec::item("track.faceCam", "Face Cam…", "", true, run(later.chooseFaceCam)),
        MenuSpec::separator(),
        MenuSpec::item("track.title", "Title at Playhead", "", true, [w] { w->items.addTitle(); }),
        MenuSpec::item("track.music", "Music…", "", true, [w] { w->items.addAudio(ostrel::AudioLane::music); }),
    };
}

void direct(const LaterActions& later, Features& f) {
    f.modes.switchMode(AppMode::edit);
    if (f.model.refuseLocked(ostrel::TrackLane::camera)) return;
    f.model.checkpoint();
    bool directed = false;
    if (later.applyDirector) {
        directed = later.applyDirector(f);
    } else if (Director* director = f.recording.ports().director) {
        directed = director->applyDirector();
    }
    if (!directed) f.model.beep();
}

}  // namespace nimbalo::addtools
