#include "NimbaloApp/editing/multidevice/MultiDevice.h"

#include <algorithm>

#include "NimbaloApp/editing/devices/DeviceRows.h"
#include "NimbaloApp/editing/items/ItemEdits.h"
#include "NimbaloApp/editing/modes/Modes.h"
#include "NimbaloApp/editing/multidevice/DeviceRowOps.h"
#include "NimbaloApp/model/AppModel.h"
#include "OstrelKit/media/DeviceRecognition.h"

namespace nimbalo {

using ostrel::DeviceTrack;
using ostrel::MultiDeviceLayout;
namespace ClipCheck = ostrel::ClipCheck;

namespace {

// Devices not coloured by their own size's range take these in turn.
const std::vector<ostrel::DeviceColor>& turnColors() {
    static const std::vector<ostrel::DeviceColor> colors{ostrel::DeviceColor::black, ostrel::DeviceColor::silver,
                                                         ostrel::DeviceColor::burgundy, ostrel::DeviceColor::glacier};
    return colors;
}

ostrel::DeviceColor colorAt(ostrel::DeviceSize size, int index) {
    const auto& own = ostrel::DeviceSizes::colors(size);
    const auto& colors = ostrel::isAndroid(size) && !own.empty() ? own : turnColors();
    return colors[size_t(std::max(index, 0)) % colors.size()];
}

std::string lastComponent(const std::filesystem::path& file) { return file.filename().string(); }

}  // namespace

MultiDevice::MultiDevice(AppModel& model, Modes& modes, ItemEdits& items)
    : model_(model), modes_(modes), items_(items) {}

void MultiDevice::offerInto(RecordingPorts& into) {
    into.offerDeviceTrack = [this](const Paths& files, const ClipCheck::Problem& problem) {
        offerDifferentShapeAsDeviceTrack(files, problem);
    };
}

bool MultiDevice::hasRecording() const { return model_.input().has_value(); }

ClipCheck::InfoReader MultiDevice::reader() const {
    if (ports.clipReader) return ports.clipReader;
    if (const RecordingPorts* p = recordingPorts ? recordingPorts() : nullptr; p && p->clipReader) return p->clipReader;
    return ClipCheck::InfoReader(ClipCheck::info);
}

std::optional<double> MultiDevice::mediaLength(const ostrel::Uuid& id) const {
    if (ports.mediaLength)
        if (const auto length = ports.mediaLength(id)) return length;
    const auto it = checkedLengths_.find(id);
    if (it == checkedLengths_.end()) return std::nullopt;
    return it->second;
}

void MultiDevice::showNew(const Selection& item) {
    modes_.switchMode(AppMode::edit);
    model_.select(item);
    model_.window().setShowInspector(true);
}

// ---- adding devices

void MultiDevice::chooseDeviceTrack() {
    if (!hasRecording() || !model_.prompter()) return;
    model_.tasks().keep(chooseDeviceTrackTask(false, model_.tasks().token()));
}

void MultiDevice::chooseCompanionDeviceForDesk() {
    if (!hasRecording() || !model_.prompter()) return;
    model_.tasks().keep(chooseDeviceTrackTask(true, model_.tasks().token()));
}

ostrel::Task<> MultiDevice::chooseDeviceTrackTask(bool companion, ostrel::CancelToken token) {
    const OpenPanel panel = companion ? OpenPanel{FileKinds::media,
                                                  "Choose a companion phone recording or screenshot to dock on the 3D desk",
                                                  {}, {}, false}
                                      : OpenPanel{FileKinds::media,
                                                  "Choose a recording or screenshot to add as another 3D device", {}, {},
                                                  true};
    const auto files = co_await model_.prompter()->opened(panel, token);
    if (files.empty()) co_return;
    if (companion)
        addDeviceTracks({files.front()}, MultiDeviceLayout::ecosystemDesk);
    else
        addDeviceTracks(files, std::nullopt);
}

void MultiDevice::offerDifferentShapeAsDeviceTrack(const Paths& files, const ClipCheck::Problem& problem) {
    if (!model_.prompter()) return;
    AlertQuestion q;
    q.message = "Different device or orientation";
    q.informative = problem.description() + "\n\nYou can add " + (files.size() == 1 ? "it" : "them") +
                    " on a separate 3D device track \u2014 either alongside your current device or playing right "
                    "after it.";
    q.buttons = {"Add Side by Side", "Add in Sequence", "Cancel"};
    q.escape = 2;
    model_.tasks().keep(offerDeviceTrackTask(files, std::move(q)));
}

ostrel::Task<> MultiDevice::offerDeviceTrackTask(Paths files, AlertQuestion question) {
    const std::optional<size_t> answer = co_await model_.prompter()->alerted(std::move(question), model_.tasks().token());
    if (answer == 0u) addDeviceTracks(files, MultiDeviceLayout::angledPair);
    if (answer == 1u) addDeviceTracks(files, MultiDeviceLayout::sequence);
}

void MultiDevice::addDeviceTracks(const Paths& files, std::optional<MultiDeviceLayout> layout) {
    if (!hasRecording() || files.empty()) return;
    model_.tasks().keep(addDeviceTracksTask(files, layout));
}

ostrel::Task<MultiDevice::Made> MultiDevice::makeDeviceTrack(Path file, int index, ostrel::CancelToken token) {
    auto read = [r = reader(), file] { return r(file); };
    const auto info = co_await ostrel::onWorker(model_.workers(), token, read);
    if (!info.ok()) co_return ostrel::fail(info.error());
    DeviceTrack track = DeviceTrack::make(ostrel::Uuid::random(), std::nullopt, file, info->duration, 0);
    auto measure = [m = &media(), file, still = info->duration] { return m->pixelSize(file, still); };
    const auto size = co_await ostrel::onWorker(model_.workers(), token, measure);
    if (size) {
        const auto [w, h] = *size;
        track.deviceSize = ostrel::isComputerScreen(w, h) ? ostrel::DeviceSize::laptop : ostrel::DeviceSizes::matching(w, h);
    }
    track.deviceColor = colorAt(track.deviceSize, index);
    track.deviceLogo = model_.style().deviceLogo;
    track.flat = model_.style().flat;
    checkedLengths_[track.id] = info->duration;
    co_return track;
}

ostrel::Task<> MultiDevice::addDeviceTracksTask(Paths files, std::optional<MultiDeviceLayout> layout) {
    const ostrel::CancelToken token = model_.tasks().token();
    Tracks made;
    for (const auto& file : files) {
        const int index = int(model_.extraTracks().size() + made.size());
        auto track = co_await makeDeviceTrack(file, index, token);
        if (!track.ok()) {
            model_.notify("Couldn't add " + lastComponent(file) + " as a device track.");
            continue;
        }
        made.push_back(std::move(*track));
    }
    if (made.empty() || !hasRecording()) co_return;
    model_.checkpoint();
    const bool hadDevices = !deviceTracks(model_.extraTracks()).empty();
    auto tracks = model_.extraTracks();
    tracks.insert(tracks.end(), made.begin(), made.end());
    model_.setExtraTracks(tracks);
    const MultiDeviceLayout chosen =
        layout ? *layout : (hadDevices ? model_.activeLayout().value_or(MultiDeviceLayout::angledPair)
                                       : MultiDeviceLayout::angledPair);
    applyLayoutWithoutCheckpoint(model_, chosen);
    showNew(Selection::deviceTrack(made.back().id));
    model_.updateSummary();
}

// ---- clips after a row

void MultiDevice::chooseClip(const ostrel::Uuid& after) {
    if (!model_.prompter()) return;
    model_.tasks().keep(chooseClipTask(after, model_.tasks().token()));
}

ostrel::Task<> MultiDevice::chooseClipTask(ostrel::Uuid after, ostrel::CancelToken token) {
    const OpenPanel panel{FileKinds::media, "Choose recordings or screenshots to play on this device after its last clip",
                          {}, {}, true};
    const auto files = co_await model_.prompter()->opened(panel, token);
    if (!files.empty()) addClips(files, after);
}

void MultiDevice::addClips(const Paths& files, const ostrel::Uuid& after) {
    const auto leader = rowLeader(model_.extraTracks(), after);
    if (!leader || leader->isFaceCam() || files.empty()) return;
    model_.tasks().keep(addClipsTask(files, after));
}

ostrel::Task<MultiDevice::MadeClips> MultiDevice::makeClips(Paths files, ostrel::Uuid after,
                                                            ostrel::CancelToken token) {
    const auto leader = rowLeader(model_.extraTracks(), after);
    if (!leader || leader->isFaceCam()) co_return Tracks{};
    const ostrel::Uuid key = leader->row();
    double start = 0;
    for (const auto& t : model_.extraTracks())
        if (t.row() == key) start = std::max(start, t.start + t.duration);
    Tracks clips;
    for (const auto& file : files) {
        auto read = [r = reader(), file] { return r(file); };
        const auto info = co_await ostrel::onWorker(model_.workers(), token, read);
        if (!info.ok()) co_return ostrel::fail(info.error());
        DeviceTrack clip = DeviceTrack::make(ostrel::Uuid::random(), std::nullopt, file, info->duration, start);
        clip.takeDevice(*leader);
        clip.lane = key;
        checkedLengths_[clip.id] = info->duration;
        // The next clip follows the stored length, which a very short clip exceeds.
        start += clip.duration;
        clips.push_back(std::move(clip));
    }
    co_return clips;
}

ostrel::Task<> MultiDevice::addClipsTask(Paths files, ostrel::Uuid after) {
    const auto leader = rowLeader(model_.extraTracks(), after);
    if (!leader) co_return;
    const std::string title = trackTitle(model_.extraTracks(), *leader);
    auto made = co_await makeClips(files, after, model_.tasks().token());
    if (!made.ok()) {
        model_.notify("Couldn't add those files to " + title + ": " + made.error().description());
        co_return;
    }
    if (made->empty()) co_return;
    model_.checkpoint();
    insertClips(model_, *made);
    model_.select(Selection::deviceTrack(made->back().id));
    model_.updateSummary();
}

// ---- clip edits

std::variant<DeviceTrack, DeviceEditRefusal> MultiDevice::editedDeviceTrack(const ostrel::Uuid& id, double at,
                                                                            const std::string& verb,
                                                                            const DeviceClipChange& change) const {
    return nimbalo::editedDeviceTrack(model_, id, at, verb, change,
                                      [this](const ostrel::Uuid& track) { return mediaLength(track); });
}

void MultiDevice::editDeviceTrack(const ostrel::Uuid& id, const std::string& verb, const DeviceClipChange& change) {
    nimbalo::editDeviceTrack(model_, id, verb, change,
                             [this](const ostrel::Uuid& track) { return mediaLength(track); });
}

}  // namespace nimbalo
