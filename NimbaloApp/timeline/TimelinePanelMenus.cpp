#include "NimbaloApp/timeline/TimelinePanelMenus.h"

#include <algorithm>

#include "NimbaloApp/editing/Features.h"
#include "NimbaloApp/editing/commands/Commands.h"
#include "NimbaloApp/editing/devices/DeviceRowEdits.h"
#include "NimbaloApp/editing/devices/DeviceRows.h"
#include "NimbaloApp/editing/multidevice/DeviceRowOps.h"
#include "NimbaloApp/kit/CommandItems.h"
#include "NimbaloApp/model/AppModel.h"

namespace nimbalo::panelmenus {

namespace {

const ostrel::DeviceTrack* trackWithId(const std::vector<ostrel::DeviceTrack>& tracks, const ostrel::Uuid& id) {
    const auto it = std::find_if(tracks.begin(), tracks.end(), [&](const auto& t) { return t.id == id; });
    return it == tracks.end() ? nullptr : &*it;
}

}  // namespace

std::vector<MenuSpec> deviceLabel(Features& f, const ostrel::Uuid& track, std::function<void()> rename) {
    const CommandCall onTrack{.track = track};
    std::vector<MenuSpec> items{
        MenuSpec::item("device.rename", "Rename…", "", true, std::move(rename)),
        Menus::contextItem(f, CommandId::moveDeviceTrackUp, "device.moveUp", {}, onTrack),
        Menus::contextItem(f, CommandId::moveDeviceTrackDown, "device.moveDown", {}, onTrack),
    };
    if (const auto* t = trackWithId(f.model.extraTracks(), track); t && !t->isFaceCam())
        items.push_back(Menus::contextItem(f, CommandId::addDeviceClip, "device.addClip", {}, onTrack));
    items.push_back(MenuSpec::separator());
    items.push_back(Menus::contextItem(f, CommandId::deleteDeviceRow, "device.deleteRow", {}, onTrack));
    return items;
}

std::vector<MenuSpec> deviceClip(Features& f, const ostrel::Uuid& track) {
    AppModel& m = f.model;
    const auto& tracks = m.extraTracks();
    const auto* t = trackWithId(tracks, track);
    if (!t) return {};
    AppModel* model = &m;
    const CommandCall onTrack{.track = track};
    std::vector<MenuSpec> items{
        MenuSpec::item("clip.link", t->linked ? "Unlink from Device Group" : "Link to Device Group", "", true,
                       [model, track] { toggleDeviceTrackLinked(*model, track); }),
        MenuSpec::item("clip.hide", t->hidden ? "Show Device Track" : "Hide Device Track", "", true,
                       [model, track] { toggleDeviceTrackHidden(*model, track); }),
        Menus::contextItem(f, CommandId::addDeviceTrackRotation, "clip.rotation", {}, onTrack),
    };
    if (!t->isFaceCam())
        items.push_back(Menus::contextItem(f, CommandId::addDeviceClip, "clip.addAfter", "Add Clip After…", onTrack));
    items.push_back(MenuSpec::separator());
    items.push_back(Menus::contextItem(f, CommandId::duplicateDeviceTrack, "clip.duplicate", {}, onTrack));
    items.push_back(Menus::contextItem(f, CommandId::deleteDeviceTrack, "clip.delete",
                                       clipsInRow(tracks, track) < 2 ? "Delete Device Track" : "Delete Clip",
                                       onTrack));
    return items;
}

std::vector<MenuSpec> cover(Features& f) {
    AppModel& m = f.model;
    const bool off = m.isOff(ostrel::TrackLane::cover);
    AppModel* model = &m;
    return {
        MenuSpec::item("cover.hide", off ? "Show Cover Recording" : "Hide Cover Recording", "", true,
                       [model, off] { model->setOff(ostrel::TrackLane::cover, !off); }),
        Menus::contextItem(f, CommandId::replaceCoverRecording, "cover.replace"),
        MenuSpec::separator(),
        Menus::contextItem(f, CommandId::removeCoverRecording, "cover.remove"),
    };
}

std::vector<MenuSpec> cardTile(Features& f, ostrel::CardKind kind, std::function<void()> open) {
    const std::string title = kind == ostrel::CardKind::intro ? "Intro Card" : "Outro Card";
    return {
        MenuSpec::item("card.edit", "Edit " + title, "", true, std::move(open)),
        Menus::contextItem(f, CommandId::removeCard, "card.remove", "Remove " + title, CommandCall{.card = kind}),
    };
}

}  // namespace nimbalo::panelmenus
