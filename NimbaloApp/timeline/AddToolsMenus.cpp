#include "NimbaloApp/timeline/AddToolsMenus.h"

#include "NimbaloApp/editing/Features.h"
#include "NimbaloApp/kit/CommandItems.h"
#include "NimbaloApp/model/AppModel.h"

namespace nimbalo::addtools {

bool hasRecording(const AppModel& m) { return m.footage().has_value(); }

std::vector<MenuSpec> overlays(const MenuInputs& in, Features& f) { return Menus::overlayItems(in, f); }

std::vector<MenuSpec> animations(const MenuInputs& in, Features& f) { return Menus::animationItems(in, f); }

std::vector<MenuSpec> track(const MenuInputs& in, Features& f) {
    const LaterActions& later = in.later;
    auto command = [&f](CommandId id, const char* menuId, const char* title,
                        const std::function<void(Features&)>& instead) {
        MenuSpec item = Menus::commandItem(f, id, menuId, title);
        Features* w = &f;
        if (instead) item.action = [w, instead] { instead(*w); };
        return item;
    };
    return {
        command(CommandId::addDeviceTrack, "track.device", "Device Track\u2026", later.chooseDeviceTrack),
        command(CommandId::addFaceCam, "track.faceCam", "Face Cam\u2026", later.chooseFaceCam),
        MenuSpec::separator(),
        // Unlike Insert's Title, it leaves the mode as it is.
        Menus::contextItem(f, CommandId::addTitleAtPlayhead, "track.title"),
        Menus::commandItem(f, CommandId::addMusic, "track.music"),
    };
}

void direct(const LaterActions& later, Features& f) { Commands::directWholeVideo(f, later.applyDirector); }

}  // namespace nimbalo::addtools
