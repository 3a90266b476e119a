// Rows of device tracks: clips of one device share its device settings.
#include <cmath>
#include <map>
#include <unordered_map>

#include "OstrelKit/timeline/DeviceTrack.h"

namespace ostrel {

void DeviceTrack::takeDevice(const DeviceTrack& o) {
    posX = o.posX, posY = o.posY, posZ = o.posZ, scale = o.scale;
    yawDeg = o.yawDeg, pitchDeg = o.pitchDeg, rollDeg = o.rollDeg;
    deviceModel = o.deviceModel, deviceColor = o.deviceColor, deviceSize = o.deviceSize;
    deviceLogo = o.deviceLogo, flat = o.flat, screenOnly = o.screenOnly, screenCorner = o.screenCorner;
    clay = o.clay, clayColor = o.clayColor, linked = o.linked;
    motion = o.motion, motionSpeed = o.motionSpeed, motionBounce = o.motionBounce;
    hidden = o.hidden, face = o.face;
}

bool DeviceTrack::sameDevice(const DeviceTrack& other) const {
    DeviceTrack copy = *this;
    copy.takeDevice(other);
    return copy == *this;
}

std::vector<DeviceTrack> DeviceTrack::syncRows(std::vector<DeviceTrack> tracks, const std::vector<DeviceTrack>& old) {
    // Indices by row key, ascending within each row.
    std::map<Uuid, std::vector<size_t>> rows;
    for (size_t i = 0; i < tracks.size(); ++i) rows[tracks[i].row()].push_back(i);
    bool shared = false;
    for (const auto& [key, members] : rows) shared = shared || members.size() > 1;
    if (!shared) return tracks;

    std::unordered_map<Uuid, const DeviceTrack*> before;  // the first occurrence of an id counts
    for (const DeviceTrack& t : old) before.emplace(t.id, &t);

    for (const auto& [key, members] : rows) {
        if (members.size() < 2) continue;
        std::optional<size_t> source;
        // The clip the user changed; new clips (absent from old) never lead.
        for (size_t i : members) {
            auto was = before.find(tracks[i].id);
            if (was != before.end() && !tracks[i].sameDevice(*was->second)) {
                source = i;
                break;
            }
        }
        for (size_t i : members)
            if (!source && tracks[i].id == key) source = i;
        if (!source) source = members.front();
        for (size_t i : members)
            if (i != *source) tracks[i].takeDevice(tracks[*source]);
    }
    return tracks;
}

double DeviceTrack::rowStart(const std::vector<DeviceTrack>& tracks) const {
    std::optional<double> earliest;
    for (const DeviceTrack& t : tracks)
        if (t.row() == row()) earliest = earliest ? std::fmin(*earliest, t.start) : t.start;
    return earliest.value_or(start);
}

}  // namespace ostrel
