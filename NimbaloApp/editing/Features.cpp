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
      brand(m),
      review(m, modes, scans, timing, items, exports),
      director(m, timing, scans),
      polish(m, scans, timing),
      notes(m, exports) {
    clips.recordingPorts = [this] { return &recording.ports(); };
    scans.recordingPorts = [this] { return &recording.ports(); };
    multiDevice.recordingPorts = [this] { return &recording.ports(); };
    multiDevice.offerInto(recording.ports());
    multiDevice.ports.mediaLength = [this](const ostrel::Uuid& id) { return model.query().extraMediaDuration(id); };
    styles.ports.layOut = [this](ostrel::MultiDeviceLayout layout) { applyLayoutWithoutCheckpoint(model, layout); };
    hover.wideDevice = [this] { return styles.deviceIsWide(); };
    loading.setExportReset([this] { exports.forgetLastVideo(); });
    pictures.followExports(exports.bindableExportState());
    loading.setNotes([this] { return notes.saved(); },
                     [this](const std::vector<ostrel::ProjectNote>& stored) { notes.load(stored); });
    // No export shapes: a cut's clipped touches need no device outlines.
    timing.reviewInput = [this] { return review.reviewInput(std::vector<ostrel::OutputAspect>{}); };
    // Callouts label taps with what the director found they hit.
    director.targetsFound = [this](const std::vector<ostrel::TapTarget>& found) { callouts.setTapTargets(found); };
    // The director checks its move against the device outlines the review samples.
    director.ports.sweep = [this](ostrel::OutputAspect shape) { return review.deviceSamples(shape); };
    // Polish reviews and directs through the window's review and director.
    polish.ports.reviewInput = [this] { return review.reviewInput(); };
    polish.ports.deviceSamples = [this] { return review.deviceSamples(); };
    polish.ports.fullReview = [this](ostrel::CancelToken token) { return review.fullReview(std::nullopt, token); };
    polish.ports.lowContrastTitles = [this](ostrel::CancelToken token) { return review.lowContrastTitles(token); };
    polish.ports.reframeGrazingZooms = [this] { return review.reframeGrazingZooms(); };
    polish.ports.measures = [this]() -> const ostrel::Review::Measures& { return review.measures; };
    polish.ports.tapTargetCount = [this] { return director.tapTargets().size(); };
    polish.ports.findTapTargets = [this](ostrel::CancelToken token) { return director.findTapTargets(token); };
    polish.ports.findSections = [this](ostrel::CancelToken token) { return director.findSections(token); };
    polish.ports.direct = [this](ostrel::CancelToken token) { return director.direct(token); };
    polish.ports.undoDirect = [this] { director.putBack(); };
    polish.ports.hasDirectorMove = [this] { return director.hasDirectorMove(); };
    polish.ports.hasUntouchedDirectorMove = [this] { return director.hasUntouchedDirectorMove(); };
    review.polishRun = [this](ostrel::CancelToken token) { return polish.run(token); };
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
