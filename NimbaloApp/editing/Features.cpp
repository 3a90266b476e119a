#include "NimbaloApp/editing/Features.h"

#include "NimbaloApp/editing/multidevice/DeviceRowOps.h"
#include "NimbaloApp/model/AppModel.h"

namespace nimbalo {

Features::Features(AppModel& m)
    : model(m),
      pictures(m),
      hover(m),
      timing(m),
      scans(m, timing),
      clips(m, scans, timing),
      items(m, scans, timing, clips),
      loading(m, pictures, timing, scans),
      recording(m, loading),
      exports(m, loading),
      modes(m, hover, scans),
      cards(m, modes),
      inspection(m, modes),
      styles(m, hover, inspection),
      selection(m, scans, modes),
      suggestions(m, scans, selection),
      keyframes(m),
      multiDevice(m, modes, items),
      captions(m, modes, scans),
      callouts(m, recording),
      posing(m, modes, hover),
      brand(m) {
    clips.recordingPorts = [this] { return &recording.ports(); };
    scans.recordingPorts = [this] { return &recording.ports(); };
    multiDevice.recordingPorts = [this] { return &recording.ports(); };
    multiDevice.offerInto(recording.ports());
    multiDevice.ports.mediaLength = [this](const ostrel::Uuid& id) { return model.preview().extraMediaDuration(id); };
    styles.ports.layOut = [this](ostrel::MultiDeviceLayout layout) { applyLayoutWithoutCheckpoint(model, layout); };
    hover.wideDevice = [this] { return styles.deviceIsWide(); };
    loading.setExportReset([this] { exports.forgetLastVideo(); });
    timing.lend({[this](const ostrel::AudioClip& clip) { return items.length(clip); },
                 [this](const std::filesystem::path& file) -> std::optional<double> {
                     const auto& lengths = items.audioLengths();
                     const auto it = lengths.find(file);
                     if (it == lengths.end()) return std::nullopt;
                     return it->second;
                 },
                 [this] { return items.ports.audioFiles; },
                 [this](const std::string& text, std::optional<double> seconds, bool undoable,
                        std::optional<std::string> undoHelp) {
                     scans.showDirectedSummary(text, seconds, undoable, std::move(undoHelp));
                 }});
}

Features::Features(std::shared_ptr<AppModel> owned) : Features(*owned) { owned_ = std::move(owned); }

std::vector<std::string> Features::missingPorts() const {
    std::vector<std::string> out = model.missingPorts();
    pictures.missingPorts(out);
    timing.missingPorts(out);
    scans.missingPorts(out);
    items.missingPorts(out);
    loading.missingPorts(out);
    recording.missingPorts(out);
    exports.missingPorts(out);
    return out;
}

Features::~Features() {
    model.tasks().cancel();
    model.forgetHooks();
}

std::shared_ptr<AppModel> Features::sharedModel() {
    if (auto self = weak_from_this().lock()) return std::shared_ptr<AppModel>(self, &model);
    if (owned_) return owned_;
    return std::shared_ptr<AppModel>(std::shared_ptr<Features>(), &model);
}

std::shared_ptr<Features> makeFeatures(std::shared_ptr<AppModel> model) {
    return std::make_shared<Features>(std::move(model));
}

}  // namespace nimbalo
