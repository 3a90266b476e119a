#pragma once
// Read-only questions about the extra device clips, asked by the timeline's
// rows and labels: how the clips group into rows, which clip leads a row,
// what a row is called and where a clip's own cuts lie. Plain functions over
// the model's `extraTracks`, so the rows and their tests need no window.
#include <optional>
#include <string>
#include <vector>

#include "OstrelKit/timeline/DeviceTrack.h"

namespace nimbalo {

using DeviceRow = std::vector<ostrel::DeviceTrack>;

// Every clip, the face cam included, grouped by its row key; rows in the
// order their first clip stands in `tracks`, each row's clips by start.
std::vector<DeviceRow> deviceRows(const std::vector<ostrel::DeviceTrack>& tracks);
// The clips that are not a face cam, in their order.
std::vector<ostrel::DeviceTrack> deviceTracks(const std::vector<ostrel::DeviceTrack>& tracks);
// The clip whose id is the row key of `id`'s clip, else the row's first
// clip in `tracks`; none when no clip has that id.
std::optional<ostrel::DeviceTrack> rowLeader(const std::vector<ostrel::DeviceTrack>& tracks, const ostrel::Uuid& id);
// The row's name: the leader's own name when it has one that is not blank,
// "Face Cam" for a face cam, else "Device " and its row's place among the
// device rows counting from 2 (the main device is 1).
std::string trackTitle(const std::vector<ostrel::DeviceTrack>& tracks, const ostrel::DeviceTrack& track);
// The clip's inner edit points in timeline time, kept only when they lie
// more than 0.01 s inside the clip; none without an edit list.
std::vector<double> deviceTrackCuts(const ostrel::DeviceTrack& track);
// Whether the row of `id` moved by `step` places stays within the rows.
bool canMoveDeviceTrack(const std::vector<ostrel::DeviceTrack>& tracks, const ostrel::Uuid& id, int step);
// How many clips share `id`'s row (0 for an unknown id).
int clipsInRow(const std::vector<ostrel::DeviceTrack>& tracks, const ostrel::Uuid& id);

}  // namespace nimbalo
