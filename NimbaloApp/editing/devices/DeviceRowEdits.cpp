#include "NimbaloApp/editing/devices/DeviceRowEdits.h"

#include <QString>
#include <algorithm>

#include "NimbaloApp/editing/devices/DeviceRows.h"
#include "NimbaloApp/editing/multidevice/DeviceRowOps.h"
#include "NimbaloApp/model/AppModel.h"

namespace nimbalo {

namespace {

std::string trimmedRowName(const std::string& s) {
    const auto first = s.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    return s.substr(first, s.find_last_not_of(" \t\r\n") - first + 1);
}

}  // namespace

void renameDeviceTrack(AppModel& m, const ostrel::Uuid& id, const std::string& name) {
    auto tracks = m.extraTracks();
    const auto leader = rowLeader(tracks, id);
    if (!leader) return;
    // Cut at 40 characters as the user sees them, never inside a letter.
    const QString cut = QString::fromStdString(firstGraphemes(trimmedRowName(name), 40));
    const std::optional<std::string> label =
        cut.isEmpty() ? std::nullopt : std::optional<std::string>(cut.toStdString());
    if (label == leader->label) return;
    m.checkpoint();
    for (auto& t : tracks)
        if (t.id == leader->id) t.label = label;
    m.setExtraTracks(tracks);
}

void toggleDeviceTrackHidden(AppModel& m, const ostrel::Uuid& id) {
    auto tracks = m.extraTracks();
    const auto at = std::find_if(tracks.begin(), tracks.end(), [&](const auto& t) { return t.id == id; });
    if (at == tracks.end()) return;
    m.checkpoint();
    at->hidden = !at->hidden;
    m.setExtraTracks(tracks);
}

void moveDeviceTrack(AppModel& m, const ostrel::Uuid& id, int step) {
    const auto tracks = m.extraTracks();
    if (!canMoveDeviceTrack(tracks, id, step)) return;
    auto rows = deviceRows(tracks);
    const auto row = std::find_if(rows.begin(), rows.end(), [&](const DeviceRow& r) {
        return std::any_of(r.begin(), r.end(), [&](const auto& t) { return t.id == id; });
    });
    std::iter_swap(row, row + step);
    std::vector<ostrel::DeviceTrack> out;
    for (const auto& r : rows) out.insert(out.end(), r.begin(), r.end());
    m.checkpoint();
    m.setExtraTracks(out);
}

void changeDeviceTrack(AppModel& m, const ostrel::Uuid& id, const std::function<void(ostrel::DeviceTrack&)>& change) {
    auto tracks = m.extraTracks();
    for (auto& track : tracks)
        if (track.id == id) {
            change(track);
            m.setExtraTracks(tracks);
            return;
        }
}

void trimDeviceTrack(AppModel& m, const ostrel::Uuid& id, double start, double duration, double sourceIn) {
    changeDeviceTrack(m, id, [&](ostrel::DeviceTrack& track) {
        track.start = start;
        track.duration = duration;
        track.sourceIn = sourceIn;
    });
}

}  // namespace nimbalo
