// The context menus' commands on a device track (its place, clips, rotation,
// copy and removal), the cover recording, a card, one bar of the event row
// (its removal, a camera move's keys) and the add menu's title. The call
// names the item; a call without one does nothing.
#include <algorithm>

#include "NimbaloApp/editing/cards/CardEdits.h"
#include "NimbaloApp/editing/commands/CommandRows.h"
#include "NimbaloApp/editing/devices/DeviceRowEdits.h"
#include "NimbaloApp/editing/devices/DeviceRows.h"
#include "NimbaloApp/editing/multidevice/DeviceMarkerOps.h"
#include "NimbaloApp/editing/multidevice/DeviceRowOps.h"

namespace nimbalo::Commands {

namespace {

using namespace CommandRows;

bool hasTrack(const Features&, const CommandCall& call) { return call.track.has_value(); }

Command trackRow(CommandId id, std::string name, std::string title, void (*act)(Features&, const ostrel::Uuid&)) {
    return contextRow(id, std::move(name), std::move(title), "device track", hasTrack,
                      [act](Features& f, CommandCall call) {
                          if (call.track) act(f, *call.track);
                      });
}

Command moveRow(CommandId id, std::string name, std::string title, int step) {
    return contextRow(
        id, std::move(name), std::move(title), "device track",
        [step](const Features& f, const CommandCall& call) {
            return call.track && canMoveDeviceTrack(f.model.extraTracks(), *call.track, step);
        },
        [step](Features& f, CommandCall call) {
            if (call.track) moveDeviceTrack(f.model, *call.track, step);
        });
}

std::vector<Command> deviceTrackCommands() {
    using enum CommandId;
    std::vector<Command> rows;
    rows.push_back(moveRow(moveDeviceTrackUp, "move-device-track-up", "Move Up", -1));
    rows.push_back(moveRow(moveDeviceTrackDown, "move-device-track-down", "Move Down", 1));
    rows.push_back(trackRow(addDeviceClip, "add-device-clip", "Add Clip\u2026",
                            [](Features& f, const ostrel::Uuid& t) { f.multiDevice.chooseClip(t); }));
    rows.push_back(trackRow(deleteDeviceRow, "delete-device-row", "Delete Track",
                            [](Features& f, const ostrel::Uuid& t) { removeDeviceRow(f.model, t); }));
    rows.push_back(trackRow(addDeviceTrackRotation, "add-device-track-rotation", "Add Rotation Marker at Playhead",
                            [](Features& f, const ostrel::Uuid& t) { addExtraTrackRotation(f.model, t, std::nullopt); }));
    rows.push_back(trackRow(duplicateDeviceTrack, "duplicate-device-track", "Duplicate Device Track",
                            [](Features& f, const ostrel::Uuid& t) { nimbalo::duplicateDeviceTrack(f.model, t); }));
    rows.push_back(trackRow(deleteDeviceTrack, "delete-device-track", "Delete Device Track",
                            [](Features& f, const ostrel::Uuid& t) { removeDeviceTrack(f.model, t); }));
    return rows;
}

std::vector<Command> coverAndCardCommands() {
    using enum CommandId;
    std::vector<Command> rows;
    rows.push_back(contextRow(replaceCoverRecording, "replace-cover-recording", "Replace Cover Recording\u2026",
                              "cover recording", anyCall,
                              [](Features& f, CommandCall) { f.multiDevice.chooseOuterVideo(); }));
    rows.push_back(contextRow(removeCoverRecording, "remove-cover-recording", "Remove Cover Recording",
                              "cover recording", anyCall, [](Features& f, CommandCall) { clearOuterVideo(f.model); }));
    rows.push_back(contextRow(
        removeCard, "remove-card", "Remove Card", "card",
        [](const Features&, const CommandCall& call) { return call.card.has_value(); },
        [](Features& f, CommandCall call) {
            if (call.card) setCard(f.model, *call.card, false);
        }));
    return rows;
}

// Removes the one item, through its own feature's rule.
void deleteOne(Features& f, const Selection& item) {
    using Kind = Selection::Kind;
    switch (item.kind) {
        case Kind::title: f.items.removeTitle(item.id); break;
        case Kind::callout: f.callouts.deleteCallout(item.id); break;
        case Kind::caption: f.captions.removeCaptionCue(item.id); break;
        case Kind::shot: f.items.removeShot(item.id); break;
        case Kind::censor: f.items.removeCensor(item.id); break;
        case Kind::rotation: removeRotationMarker(f.model, item.id); break;
        case Kind::fold: removeFoldMarker(f.model, item.id); break;
        default: break;
    }
}

bool deletable(const Selection& item) {
    using Kind = Selection::Kind;
    switch (item.kind) {
        case Kind::title:
        case Kind::callout:
        case Kind::caption:
        case Kind::shot:
        case Kind::censor:
        case Kind::rotation:
        case Kind::fold: return true;
        default: return false;
    }
}

std::vector<Command> eventCommands() {
    using enum CommandId;
    std::vector<Command> rows;
    rows.push_back(contextRow(
        deleteItem, "delete-item", "Delete", "event",
        [](const Features&, const CommandCall& call) { return call.items.size() == 1 && deletable(call.items[0]); },
        [](Features& f, CommandCall call) {
            if (call.items.size() == 1) deleteOne(f, call.items[0]);
        }));
    rows.push_back(contextRow(
        editShotAsKeyframes, "edit-shot-as-keyframes", "Edit as Keyframes", "event",
        [](const Features&, const CommandCall& call) {
            return call.items.size() == 1 && call.items[0].kind == Selection::Kind::shot;
        },
        [](Features& f, CommandCall call) {
            if (call.items.size() == 1) f.items.editAsKeyframes(call.items[0].id);
        }));
    // Unlike Insert's Title, it leaves the mode as it is.
    rows.push_back(contextRow(addTitleAtPlayhead, "add-title-at-playhead", "Title at Playhead", "add track", anyCall,
                              [](Features& f, CommandCall) { f.items.addTitle(); }));
    return rows;
}

}  // namespace

std::vector<Command> trackCommands() {
    std::vector<Command> rows = deviceTrackCommands();
    for (auto more : {coverAndCardCommands(), eventCommands()})
        for (auto& c : more) rows.push_back(std::move(c));
    return rows;
}

}  // namespace nimbalo::Commands
