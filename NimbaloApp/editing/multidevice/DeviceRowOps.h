#pragma once
// The model-wide edits of the extra device rows: numbering, linking, the
// ready-made layouts, the bindings the inspectors edit one track or marker
// through, removing and reordering rows, duplicating a device and placing
// new clips in a row. Each edit that changes the project takes one
// checkpoint just before its first change; one that finds nothing to do
// records nothing.
#include <optional>
#include <string>
#include <vector>

#include "NimbaloApp/model/Binding.h"
#include "OstrelKit/timeline/CameraShot.h"
#include "OstrelKit/timeline/DevicePlacement.h"
#include "OstrelKit/timeline/DeviceTrack.h"

namespace nimbalo {

class AppModel;

// The first `count` grapheme clusters of `text` (a name the user sees).
std::string firstGraphemes(const std::string& text, int count);

// The row's place among the rows that are devices, from 2 (the main device
// is 1); 2 for an id no clip has.
int deviceNumber(const std::vector<ostrel::DeviceTrack>& tracks, const ostrel::Uuid& id);
// Every device (the face cam aside) is linked; false without devices.
bool allDevicesLinked(const std::vector<ostrel::DeviceTrack>& tracks);

void setAllDevicesLinked(AppModel& m, bool linked);
void toggleDeviceTrackLinked(AppModel& m, const ostrel::Uuid& id);
// Arranges the main device and each row's leader; followers take their
// leader's device through the row sync and keep their own times.
void applyLayoutWithoutCheckpoint(AppModel& m, ostrel::MultiDeviceLayout layout);

// Handles over one track or marker: reading answers the current value, or
// the copy made with the handle once it has gone; writing replaces it in one
// write and is dropped once it has gone. None for an unknown id.
std::optional<Binding<ostrel::DeviceTrack>> deviceTrackBinding(AppModel& m, const ostrel::Uuid& id);
std::optional<Binding<ostrel::DeviceRotation>> rotationBinding(AppModel& m, const ostrel::Uuid& id);
std::optional<Binding<ostrel::DeviceFold>> foldBinding(AppModel& m, const ostrel::Uuid& id);

// Removes one clip; a removed leader hands its row, name and lock to the
// earliest follower. The last device gone, the main device takes the whole
// stage again.
void removeDeviceTrack(AppModel& m, const ostrel::Uuid& id);
// The same inside a caller's one step (deleting many items at once).
void removeDeviceTrackWithoutCheckpoint(AppModel& m, const ostrel::Uuid& id);
// Removes every clip of `id`'s row, with the shots aimed at them and their locks.
void removeDeviceRow(AppModel& m, const ostrel::Uuid& id);
// "<row title> Move", "Device Move" or the move kind's title.
std::string deviceMoveTitle(const AppModel& m, const ostrel::CameraShot& shot);

// A copy of the track leading a row of its own, a little to the right and
// back, selected; a face cam's copy is a device.
void duplicateDeviceTrack(AppModel& m, const ostrel::Uuid& id);
// Puts clips of one row right after the row's last clip in the list (at the
// end when the row has none). Takes no checkpoint: callers do.
void insertClips(AppModel& m, const std::vector<ostrel::DeviceTrack>& clips);

}  // namespace nimbalo
