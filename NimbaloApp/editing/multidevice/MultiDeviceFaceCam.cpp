// The face cam as an agent asks for it: one at a time, with its sound.
#include <algorithm>
#include <filesystem>

#include "NimbaloApp/editing/multidevice/MultiDevice.h"
#include "NimbaloApp/model/AppModel.h"

namespace nimbalo {

namespace {

// One face cam at a time: the old ones go with their voice clips, and with
// them the selection of their rows.
void removeFaceCamsOf(AppModel& m, std::vector<ostrel::DeviceTrack>& tracks, ostrel::AudioSettings& audio) {
    std::vector<std::filesystem::path> files;
    std::vector<ostrel::Uuid> ids;
    for (const auto& t : tracks)
        if (t.isFaceCam()) files.push_back(t.url), ids.push_back(t.id);
    std::erase_if(tracks, [](const ostrel::DeviceTrack& t) { return t.isFaceCam(); });
    std::erase_if(audio.clips, [&](const ostrel::AudioClip& c) {
        return c.lane == ostrel::AudioLane::voice && std::find(files.begin(), files.end(), c.url) != files.end();
    });
    if (ids.empty()) return;
    auto also = m.alsoSelected();
    std::erase_if(also, [&](const Selection& s) {
        return s.kind == Selection::Kind::deviceTrack && std::find(ids.begin(), ids.end(), s.id) != ids.end();
    });
    if (also != m.alsoSelected()) m.setAlsoSelected(also);
}

}  // namespace

void MultiDevice::changeFaceCam(const FaceCamChange& change) {
    auto tracks = model_.extraTracks();
    auto audio = model_.audio();
    if (change.replace) removeFaceCamsOf(model_, tracks, audio);
    if (change.track) tracks.push_back(*change.track);
    if (change.voice) audio.clips.push_back(*change.voice);
    for (auto& t : tracks) {
        if (!t.face) continue;
        if (change.corner) t.face->corner = *change.corner;
        if (change.size) t.face->size = *change.size;
        if (change.rounded) t.face->rounded = *change.rounded;
    }
    if (tracks != model_.extraTracks()) model_.setExtraTracks(tracks);
    if (audio != model_.audio()) model_.setAudio(audio);
}

}  // namespace nimbalo
