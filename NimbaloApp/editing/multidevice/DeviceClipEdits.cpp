#include "NimbaloApp/editing/multidevice/DeviceClipEdits.h"

#include <QString>
#include <algorithm>

#include "NimbaloApp/editing/devices/DeviceRows.h"
#include "NimbaloApp/model/AppModel.h"
#include "NimbaloApp/model/ClipLock.h"
#include "OstrelKit/platform/FileTypes.h"

namespace nimbalo {

namespace {

const ostrel::DeviceTrack* clipWithId(const AppModel& m, const ostrel::Uuid& id) {
    const auto& tracks = m.extraTracks();
    const auto at = std::find_if(tracks.begin(), tracks.end(), [&](const auto& t) { return t.id == id; });
    return at == tracks.end() ? nullptr : &*at;
}

}  // namespace

std::optional<ostrel::Uuid> editableDeviceTrack(const AppModel& m) {
    const auto s = m.selection();
    if (!s || s->kind != Selection::Kind::deviceTrack) return std::nullopt;
    const auto* track = clipWithId(m, s->id);
    if (!track || ostrel::FileTypes::isPicture(track->url)) return std::nullopt;
    return track->id;
}

std::variant<ostrel::DeviceTrack, DeviceEditRefusal> editedDeviceTrack(const AppModel& m, const ostrel::Uuid& id,
                                                                       double at, const std::string& verb,
                                                                       const DeviceClipChange& change,
                                                                       const DeviceMediaLength& mediaLength) {
    const auto* found = clipWithId(m, id);
    if (!found) return DeviceEditRefusal{"There's no such device track."};
    ostrel::DeviceTrack track = *found;
    const std::string title = trackTitle(m.extraTracks(), track);
    if (ostrel::FileTypes::isPicture(track.url))
        return DeviceEditRefusal{title + " shows a screenshot: only recordings can be cut."};
    if (!(track.start <= at && at <= track.start + track.duration))
        return DeviceEditRefusal{"Move the playhead over " + title + "'s clip to " +
                                 QString::fromStdString(verb).toLower().toStdString() + " it."};
    std::optional<ostrel::EditList> list;
    if (track.edits) {
        if (track.edits->duration() > 0) list = track.edits;
    } else if (const auto length = mediaLength ? mediaLength(id) : std::nullopt; length && *length > 0) {
        list = ostrel::EditList::identity(*length);
    }
    if (!list) return DeviceEditRefusal{title + "'s recording is still loading: try again in a moment."};
    const double before = list->duration();
    const bool changed = change && change(*list, at - track.start + track.sourceIn);
    if (!changed || (track.edits && *list == *track.edits))
        return DeviceEditRefusal{verb + ": nothing to change there on " + title +
                                 " (it needs a clip under it, away from a cut)."};
    const double after = list->duration();
    const double grown = after - before;
    const double wanted = grown >= 0 ? track.duration + grown : track.duration;
    track.edits = std::move(list);
    track.duration = std::max(0.25, std::min(wanted, after - track.sourceIn));
    return track;
}

void editDeviceTrack(AppModel& m, const ostrel::Uuid& id, const std::string& verb, const DeviceClipChange& change,
                     const DeviceMediaLength& mediaLength) {
    if (noticed(m, laneOpen(m, ostrel::TrackLane::video))) return;
    if (m.isLocked(id)) return;
    auto result = editedDeviceTrack(m, id, m.query().time(), verb, change, mediaLength);
    if (const auto* refusal = std::get_if<DeviceEditRefusal>(&result)) {
        m.notify(refusal->message);
        return;
    }
    const auto& edited = std::get<ostrel::DeviceTrack>(result);
    m.checkpoint();
    m.transport().pause();
    auto tracks = m.extraTracks();
    const auto at = std::find_if(tracks.begin(), tracks.end(), [&](const auto& t) { return t.id == id; });
    if (at == tracks.end()) return;
    *at = edited;
    m.setExtraTracks(tracks);
}

}  // namespace nimbalo
