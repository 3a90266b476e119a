#include "NimbaloApp/editing/devices/DeviceRows.h"

#include <algorithm>

#include "NimbaloApp/editing/multidevice/DeviceRowOps.h"

namespace nimbalo {

namespace {

const ostrel::DeviceTrack* findDeviceClip(const std::vector<ostrel::DeviceTrack>& tracks, const ostrel::Uuid& id) {
    for (const auto& t : tracks)
        if (t.id == id) return &t;
    return nullptr;
}

std::string trimmedName(const std::string& s) {
    const auto first = s.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    return s.substr(first, s.find_last_not_of(" \t\r\n") - first + 1);
}

}  // namespace

std::vector<DeviceRow> deviceRows(const std::vector<ostrel::DeviceTrack>& tracks) {
    std::vector<DeviceRow> rows;
    for (const auto& t : tracks) {
        auto row = std::find_if(rows.begin(), rows.end(), [&](const DeviceRow& r) { return r.front().row() == t.row(); });
        if (row == rows.end())
            rows.push_back({t});
        else
            row->push_back(t);
    }
    for (auto& r : rows)
        std::stable_sort(r.begin(), r.end(), [](const auto& a, const auto& b) { return a.start < b.start; });
    return rows;
}

std::vector<ostrel::DeviceTrack> deviceTracks(const std::vector<ostrel::DeviceTrack>& tracks) {
    std::vector<ostrel::DeviceTrack> out;
    std::copy_if(tracks.begin(), tracks.end(), std::back_inserter(out), [](const auto& t) { return !t.isFaceCam(); });
    return out;
}

std::optional<ostrel::DeviceTrack> rowLeader(const std::vector<ostrel::DeviceTrack>& tracks, const ostrel::Uuid& id) {
    const auto* clip = findDeviceClip(tracks, id);
    if (!clip) return std::nullopt;
    if (const auto* leader = findDeviceClip(tracks, clip->row())) return *leader;
    for (const auto& t : tracks)
        if (t.row() == clip->row()) return t;
    return *clip;
}

std::string trackTitle(const std::vector<ostrel::DeviceTrack>& tracks, const ostrel::DeviceTrack& track) {
    const auto leader = rowLeader(tracks, track.id).value_or(track);
    if (leader.label) {
        auto name = trimmedName(*leader.label);
        if (!name.empty()) return name;
    }
    if (leader.isFaceCam()) return "Face Cam";
    return "Device " + std::to_string(deviceNumber(tracks, leader.id));
}

std::vector<double> deviceTrackCuts(const ostrel::DeviceTrack& track) {
    if (!track.edits) return {};
    std::vector<double> cuts;
    const auto starts = track.edits->starts();
    for (size_t i = 1; i < starts.size(); ++i) {
        const double t = track.start + starts[i] - track.sourceIn;
        if (t > track.start + 0.01 && t < track.start + track.duration - 0.01) cuts.push_back(t);
    }
    return cuts;
}

bool canMoveDeviceTrack(const std::vector<ostrel::DeviceTrack>& tracks, const ostrel::Uuid& id, int step) {
    const auto* clip = findDeviceClip(tracks, id);
    if (!clip) return false;
    const auto rows = deviceRows(tracks);
    const auto at = std::find_if(rows.begin(), rows.end(), [&](const DeviceRow& r) { return r.front().row() == clip->row(); });
    const auto target = (at - rows.begin()) + step;
    return target >= 0 && target < static_cast<long>(rows.size());
}

int clipsInRow(const std::vector<ostrel::DeviceTrack>& tracks, const ostrel::Uuid& id) {
    const auto* clip = findDeviceClip(tracks, id);
    if (!clip) return 0;
    return static_cast<int>(std::count_if(tracks.begin(), tracks.end(), [&](const auto& t) { return t.row() == clip->row(); }));
}

}  // namespace nimbalo
