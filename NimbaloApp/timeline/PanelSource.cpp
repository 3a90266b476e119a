#include "NimbaloApp/timeline/PanelSource.h"

#include "NimbaloApp/editing/Features.h"
#include "NimbaloApp/editing/devices/DeviceRows.h"
#include "NimbaloApp/model/AppModel.h"
#include "NimbaloApp/model/ClipLock.h"
#include "NimbaloApp/timeline/EventRows.h"

namespace nimbalo {

bool PanelSource::coverShown(Features& f) {
    return f.model.style().deviceSize == ostrel::DeviceSize::duo && f.model.outerVideo().has_value();
}

PanelSource PanelSource::read(Features& f, bool still) {
    auto& m = f.model;
    PanelSource s;
    auto& in = s.labels;
    // The event rows as the event row lays them out (EventKind and
    // EventRowKind list the kinds in the same order).
    const auto events = EventRows::events(m, m.query());
    for (EventKind kind : EventRows::rowKinds(events)) in.eventKinds.push_back(static_cast<EventRowKind>(kind));
    for (const auto& [row, title] : EventRows::laneTitles(events)) {
        if (in.keyLaneTitles.size() <= size_t(row)) in.keyLaneTitles.resize(size_t(row) + 1);
        in.keyLaneTitles[size_t(row)] = title;
    }
    const bool cameraRow = EventRows::cameraRow(events).has_value();
    in.suggestionRow = !cameraRow && !f.suggestions.zoomSuggestions().empty();

    const auto tracks = m.extraTracks();
    in.extraDevices = !deviceTracks(tracks).empty();
    in.touches = !m.editedTouches().tracks.empty();
    in.tapRow = m.window().addingTaps() || in.touches;
    in.hideIndicators = m.style().hideIndicators;
    in.cover = coverShown(f);
    in.coverSelected = m.isSelected(Selection::cover());
    in.coverLocked = !laneOpen(m, ostrel::TrackLane::cover).ok();
    const auto selected = m.selection();
    for (const auto& row : deviceRows(tracks)) {
        const auto leader = rowLeader(tracks, row.front().id).value_or(row.front());
        DeviceRowInfo info{row.front().id, leader.id, trackTitle(tracks, leader), leader.isFaceCam(), leader.linked,
                           leader.hidden};
        for (const auto& clip : row)
            if (selected && *selected == Selection::deviceTrack(clip.id)) info.selected = true;
        in.deviceRows.push_back(info);
    }
    bool lanes[3] = {false, false, false};
    for (const auto& clip : m.audio().allClips()) lanes[static_cast<int>(clip.lane)] = true;
    for (int i = 0; i < 3; ++i)
        if (lanes[i]) in.audioLanes.push_back(static_cast<ostrel::AudioLane>(i));
    in.isOff = [&m](ostrel::TrackLane l) { return m.isOff(l); };

    auto& c = s.counts;
    c.eventRows = static_cast<int>(in.eventKinds.size());
    c.suggestionRow = in.suggestionRow;
    c.tapRow = in.tapRow;
    c.cover = in.cover;
    c.deviceRows = static_cast<int>(in.deviceRows.size());
    c.audioLanes = static_cast<int>(in.audioLanes.size());
    c.still = still;
    if (in.cover)
        s.coverSpans = f.multiDevice.coverInView();
    return s;
}

}  // namespace nimbalo
