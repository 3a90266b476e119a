// The main device's markers, the cover recording and the face cam.
#include <algorithm>
#include <cmath>

#include "NimbaloApp/editing/items/ItemEdits.h"
#include "NimbaloApp/editing/modes/Modes.h"
#include "NimbaloApp/editing/multidevice/DeviceMarkerOps.h"
#include "NimbaloApp/editing/multidevice/MultiDevice.h"
#include "NimbaloApp/model/AppModel.h"
#include "NimbaloApp/model/ClipLock.h"

namespace nimbalo {

namespace {

// The playhead held to the video, the upper bound first.
double markerTime(const AppModel& m) { return std::max(0.0, std::min(m.query().duration(), m.query().time())); }

}  // namespace

void MultiDevice::addRotationMarker(std::optional<float> angleDeg, bool rotateContent) {
    if (!hasRecording() || noticed(model_, laneOpen(model_, ostrel::TrackLane::rotation))) return;
    model_.checkpoint();
    const double at = markerTime(model_);
    ostrel::DeviceRotation marker;
    marker.at = at;
    marker.angleDeg = angleDeg.value_or(nextRotationAngle(model_.rotationMarkers(), at));
    marker.duration = 0.65;
    marker.rotateContent = rotateContent;
    auto markers = model_.rotationMarkers();
    markers.push_back(marker);
    std::stable_sort(markers.begin(), markers.end(), [](const auto& a, const auto& b) { return a.at < b.at; });
    model_.setRotationMarkers(markers);
    showNew(Selection::rotation(marker.id));
}

void MultiDevice::addFoldMarker(std::optional<ostrel::Foldcast> pose, std::optional<float> foldDeg) {
    if (!hasRecording() || noticed(model_, laneOpen(model_, ostrel::TrackLane::rotation))) return;
    model_.checkpoint();
    const double at = markerTime(model_);
    auto markers = model_.foldMarkers();
    std::stable_sort(markers.begin(), markers.end(), [](const auto& a, const auto& b) { return a.at < b.at; });
    ostrel::Foldcast inForce = model_.style().foldcast;
    for (const auto& f : markers)
        if (f.at <= at) inForce = f.ruvi;
    const ostrel::Foldcast next =
        pose.value_or(inForce == ostrel::Foldcast::open ? ostrel::Foldcast::closed : ostrel::Foldcast::open);
    const auto marker = ostrel::DeviceFold::make(at, next, foldDeg.value_or(ostrel::FoldcastInfo::defaultFoldDeg(next)));
    if (!editFolds(ListEdit<ostrel::DeviceFold>::adding(marker))) return;
    showNew(Selection::fold(marker.id));
}

EditStatus MultiDevice::editFolds(const ListEdit<ostrel::DeviceFold>& edit) {
    if (auto open = laneOpen(model_, ostrel::TrackLane::rotation); !open) return open;
    auto next = editedList(model_.foldMarkers(), edit, "fold");
    if (!next) return ostrel::fail(next.error());
    if (!edit.added.empty() && model_.style().deviceSize != ostrel::DeviceSize::duo)
        model_.updateStyle([](ostrel::Style& s) { s.deviceSize = ostrel::DeviceSize::duo; });
    std::stable_sort(next->begin(), next->end(), [](const auto& a, const auto& b) { return a.at < b.at; });
    model_.setFoldMarkers(std::move(next).value());
    return ostrel::Ok{};
}

void MultiDevice::appendTracks(const Tracks& tracks) {
    model_.updateExtraTracks([&](Tracks& all) { all.insert(all.end(), tracks.begin(), tracks.end()); });
}

EditStatus MultiDevice::replaceTrack(const ostrel::DeviceTrack& changed) {
    auto next = editedList(model_.extraTracks(), ListEdit<ostrel::DeviceTrack>::changing({changed}), "device track");
    if (!next) return ostrel::fail(next.error());
    model_.setExtraTracks(std::move(next).value());
    return ostrel::Ok{};
}

void MultiDevice::chooseOuterVideo() {
    if (!hasRecording() || !model_.prompter()) return;
    model_.tasks().keep(chooseOuterVideoTask(model_.tasks().token()));
}

ostrel::Task<> MultiDevice::chooseOuterVideoTask(ostrel::CancelToken token) {
    const OpenPanel panel{FileKinds::media, "Choose an outer cover screen recording or screenshot for iPhone Duo"};
    const auto file = co_await model_.prompter()->openedOne(panel, token);
    if (!file) co_return;
    model_.checkpoint();
    model_.setOuterVideo(*file);
    model_.setOuterVideoOffset(0);
}

void MultiDevice::clearOuterVideo() { nimbalo::clearOuterVideo(model_); }

std::vector<std::pair<double, double>> MultiDevice::coverInView() const {
    const double end = std::max(model_.query().duration(), 0.01);
    bool shut = model_.style().duoFoldDeg < 90;
    std::vector<ostrel::DeviceFold> markers;
    if (!model_.isOff(ostrel::TrackLane::rotation)) markers = model_.foldMarkers();
    std::stable_sort(markers.begin(), markers.end(), [](const auto& a, const auto& b) { return a.at < b.at; });
    std::vector<std::pair<double, double>> spans;
    double from = 0;
    for (const auto& f : markers) {
        if (f.at >= end) continue;
        const bool nowShut = f.foldDeg < 90;
        if (nowShut == shut) continue;
        // The cover stays in view until an opening fold has finished.
        double change = nowShut ? f.at : std::min(f.at + f.duration, end);
        // A fold that shuts before the last opening ended would reach back: spans never overlap.
        change = std::max({change, 0.0, from});
        if (shut && from < change) spans.emplace_back(from, change);
        shut = nowShut;
        from = change;
    }
    if (shut && from < end) spans.emplace_back(from, end);
    return spans;
}

void MultiDevice::chooseFaceCam() {
    if (!hasRecording() || !model_.prompter()) return;
    model_.tasks().keep(chooseFaceCamTask(model_.tasks().token()));
}

ostrel::Task<> MultiDevice::chooseFaceCamTask(ostrel::CancelToken token) {
    const OpenPanel panel{FileKinds::movies, "Choose a video of yourself to show as a face cam"};
    const auto file = co_await model_.prompter()->openedOne(panel, token);
    if (file) addFaceCam(*file);
}

void MultiDevice::addFaceCam(const Path& file) {
    if (!hasRecording()) return;
    model_.tasks().keep(addFaceCamTask(file));
}

ostrel::Task<> MultiDevice::addFaceCamTask(Path file) {
    const ostrel::CancelToken token = model_.tasks().token();
    auto read = [r = reader(), file] { return r(file); };
    const auto info = co_await ostrel::onWorker(model_.workers(), token, read);
    // A picture is no video of the presenter either.
    if (!info.ok() || info->isStill) {
        model_.notify("Couldn't read " + file.filename().string() + " as a video.");
        co_return;
    }
    auto listen = [m = &media(), file] { return m->hasSound(file); };
    const bool sound = (co_await ostrel::onWorker(model_.workers(), token, listen)).value_or(false);
    if (!hasRecording()) co_return;
    const double trimmed = model_.query().trimEnd() - model_.query().trimStart();
    auto track = ostrel::DeviceTrack::make(ostrel::Uuid::random(), "Face Cam", file,
                                           std::min(std::max(trimmed, 0.5), info->duration),
                                           model_.query().trimStart());
    track.face = ostrel::FaceCam{};
    track.linked = false;

    model_.checkpoint();
    // One face cam at a time: a new one takes the old one's place, with its voice.
    auto tracks = model_.extraTracks();
    std::vector<Path> oldFiles;
    std::vector<ostrel::Uuid> oldIds;
    for (const auto& t : tracks)
        if (t.isFaceCam()) {
            oldFiles.push_back(t.url);
            oldIds.push_back(t.id);
        }
    std::erase_if(tracks, [](const ostrel::DeviceTrack& t) { return t.isFaceCam(); });
    tracks.push_back(track);
    model_.setExtraTracks(tracks);
    auto audio = model_.audio();
    std::erase_if(audio.clips, [&](const ostrel::AudioClip& c) {
        return c.lane == ostrel::AudioLane::voice && std::find(oldFiles.begin(), oldFiles.end(), c.url) != oldFiles.end();
    });
    if (sound) {
        ostrel::AudioClip voice;
        voice.url = file;
        voice.lane = ostrel::AudioLane::voice;
        voice.duration = track.duration;
        voice.volume = 1;
        audio.clips.push_back(voice);
    }
    if (audio != model_.audio()) model_.setAudio(audio);
    if (!oldIds.empty()) {
        auto also = model_.alsoSelected();
        std::erase_if(also, [&](const Selection& s) {
            return s.kind == Selection::Kind::deviceTrack && std::find(oldIds.begin(), oldIds.end(), s.id) != oldIds.end();
        });
        model_.setAlsoSelected(also);
    }
    if (sound) items_.loadAudioInfo(file);
    showNew(Selection::deviceTrack(track.id));
}

}  // namespace nimbalo
