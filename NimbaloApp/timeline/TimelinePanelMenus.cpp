#include "NimbaloApp/timeline/TimelinePanelMenus.h"

#include <algorithm>

#include "NimbaloApp/editing/devices/DeviceRowEdits.h"
#include "NimbaloApp/editing/devices/DeviceRows.h"
#include "NimbaloApp/editing/Features.h"
#include "NimbaloApp/editing/cards/CardEdits.h"
#include "NimbaloApp/editing/multidevice/DeviceMarkerOps.h"
#include "NimbaloApp/editing/multidevice/DeviceRowOps.h"
#include "NimbaloApp/model/AppModel.h"

namespace nimbalo::panelmenus {

namespace {

const ostrel::DeviceTrack* trackWithId(const std::vector<ostrel::DeviceTrack>& tracks, const ostrel::Uuid& id) {
    const auto it = std::find_if(tracks.begin(), tracks.end(), [&](const auto& t) { return t.id == id; });
    return it == tracks.end() ? nullptr : &*it;
}

}  // namespace

std::vector<MenuSpec> deviceLabel(Features& f, const ostrel::Uuid& track, std::function<void()> rename) {
    AppModel& m = f.model;
    const auto& tracks = m.extraTracks();
    AppModel* model = &m;
    MultiDevice* devices = &f.multiDevice;
    std::vector<MenuSpec> items{
        MenuSpec::item("device.rename", "Rename…", "", true, std::move(rename)),
        MenuSpec::item("device.moveUp", "Move Up", "", canMoveDeviceTrack(tracks, track, -1),
                       [model, track] { moveDeviceTrack(*model, track, -1); }),
        MenuSpec::item("device.moveDown", "Move Down", "", canMoveDeviceTrack(tracks, track, 1),
                       [model, track] { moveDeviceTrack(*model, track, 1); }),
    };
    if (const auto* t = trackWithId(tracks, track); t && !t->isFaceCam())
        items.push_back(MenuSpec::item("device.addClip", "Add Clip…", "", true,
                                       [devices, track] { devices->chooseClip(track); }));
    items.push_back(MenuSpec::separator());
    items.push_back(MenuSpec::item("device.deleteRow", "Delete Track", "", true,
                                   [model, track] { removeDeviceRow(*model, track); }));
    return items;
}

std::vector<MenuSpec> deviceClip(Features& f, const ostrel::Uuid& track) {
    AppModel& m = f.model;
    const auto& tracks = m.extraTracks();
    const auto* t = trackWithId(tracks, track);
    if (!t) return {};
    AppModel* model = &m;
    MultiDevice* devices = &f.multiDevice;
    std::vector<MenuSpec> items{
        MenuSpec::item("clip.link", t->linked ? "Unlink from Device Group" : "Link to Device Group", "", true,
                       [model, track] { toggleDeviceTrackLinked(*model, track); }),
        MenuSpec::item("clip.hide", t->hidden ? "Show Device Track" : "Hide Device Track", "", true,
                       [model, track] { toggleDeviceTrackHidden(*model, track); }),
        MenuSpec::item("clip.rotation", "Add Rotation Marker at Playhead", "", true,
                       [model, track] { addExtraTrackRotation(*model, track, std::nullopt); }),
    };
    if (!t->isFaceCam())
        items.push_back(MenuSpec::item("clip.addAfter", "Add Clip After…", "", true,
                                       [devices, track] { devices->chooseClip(track); }));
    items.push_back(MenuSpec::separator());
    items.push_back(MenuSpec::item("clip.duplicate", "Duplicate Device Track", "", true,
                                   [model, track] { duplicateDeviceTrack(*model, track); }));
    items.push_back(MenuSpec::item("clip.delete", clipsInRow(tracks, track) < 2 ? "Delete Device Track" : "Delete Clip",
                                   "", true, [model, track] { removeDeviceTrack(*model, track); }));
    return items;
}

std::vector<MenuSpec> cover(Features& f) {
    AppModel& m = f.model;
    const bool off = m.isOff(ostrel::TrackLane::cover);
    AppModel* model = &m;
    MultiDevice* devices = &f.multiDevice;
    return {
        MenuSpec::item("cover.hide", off ? "Show Cover Recording" : "Hide Cover Recording", "", true,
                       [model, off] { model->setOff(ostrel::TrackLane::cover, !off); }),
        MenuSpec::item("cover.replace", "Replace Cover Recording…", "", true, [devices] { devices->chooseOuterVideo(); }),
        MenuSpec::separator(),
        MenuSpec::item("cover.remove", "Remove Cover Recording", "", true, [model] { clearOuterVideo(*model); }),
    };
}

std::vector<MenuSpec> cardTile(AppModel& m, ostrel::CardKind kind, std::function<void()> open) {
    const std::string title = kind == ostrel::CardKind::intro ? "Intro Card" : "Outro Card";
    AppModel* model = &m;
    return {
        MenuSpec::item("card.edit", "Edit " + title, "", true, std::move(open)),
        MenuSpec::item("card.remove", "Remove " + title, "", true, [model, kind] { setCard(*model, kind, false); }),
    };
}

}  // namespace nimbalo::panelmenus
