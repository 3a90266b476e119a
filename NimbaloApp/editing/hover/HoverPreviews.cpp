// Hover previews: while the pointer rests on a choice, the preview shows it
// without the project changing; leaving the choice pushes the committed
// values back. Values go straight to the preview, so nothing reaches the
// snapshot, the history or the file. The skim moves the playhead the same
// way and puts it back.
#include <algorithm>

#include "NimbaloApp/editing/hover/HoverPreviews.h"

#include "NimbaloApp/model/AppModel.h"
#include "OstrelKit/records/DeviceSizeInfo.h"

namespace nimbalo {

namespace {

// Replays play the last 1.6 s of an exit, and start a title's entrance just
// before it so the animation is seen from its first frame.
constexpr double kExitReplay = 1.6;
constexpr double kTitleLead = 0.15;
constexpr double kTitleExitReplay = 1.2;

void replayFrom(const AppModel& model, double t) {
    if (model.query().reduceMotion()) {
        model.transport().showSettled();
        return;
    }
    model.transport().seek(t);
    model.transport().play();
}

// The background a look brings, over the project's colours when it has none;
// its picture takes no part in a preview.
ostrel::BackgroundChoice lookBackground(const Look& look, const AppModel& model) {
    using B = ostrel::BackgroundChoice;
    const ostrel::Rgb first = look.colors ? look.colors->first : rgb(model.color1());
    const ostrel::Rgb second = look.colors ? look.colors->second : rgb(model.color2());
    switch (look.background) {
    case ostrel::BackgroundMode::gradient: return B::Gradient{first, second};
    case ostrel::BackgroundMode::solid: return B::Solid{first};
    default: return B::Auto{};
    }
}

}  // namespace

HoverPreviews::HoverPreviews(AppModel& model) : model_(model) {}

bool HoverPreviews::deviceIsWide() const {
    if (wideDevice) return wideDevice();
    const auto& f = model_.footage();
    if (!f || f->clips.empty()) return false;
    const ostrel::Size size = model_.query().videoSize();
    return ostrel::isComputerScreen(size.width, size.height);
}

void HoverPreviews::takeResumePoint() {
    if (!hoverResume_) hoverResume_ = HoverResume{model_.query().time(), model_.query().isPlaying()};
}

void HoverPreviews::giveBackResumePoint() {
    if (!hoverResume_) return;
    const HoverResume back = *hoverResume_;
    hoverResume_.reset();
    model_.transport().seek(back.time);
    if (back.playing)
        model_.transport().play();
    else
        model_.transport().pause();
}

void HoverPreviews::previewMotion(std::optional<ostrel::MotionPreset> preset, OptionalText name) {
    if (!model_.input()) return;
    if (!preset) {
        setLivePreviewName(std::nullopt);
        model_.push().setMotion(model_.motion());
        giveBackResumePoint();
        return;
    }
    takeResumePoint();
    setLivePreviewName(name);
    model_.push().setMotion(*preset);
    replayFrom(model_, model_.query().trimStart());
}

void HoverPreviews::previewLook(const std::optional<Look>& look) {
    if (!model_.input()) return;
    if (!look) {
        setLivePreviewName(std::nullopt);
        model_.push().setStyle(model_.style());
        model_.pushBackground(model_.background());
        return;
    }
    setLivePreviewName(look->name);
    model_.push().setStyle(look->style(model_.style()));
    model_.pushBackground(lookBackground(*look, model_));
}

void HoverPreviews::previewTemplate(const std::optional<Template>& chosen) {
    if (!model_.input()) return;
    if (!chosen) {
        setLivePreviewName(std::nullopt);
        model_.push().setStyle(model_.style());
        model_.pushBackground(model_.background());
        model_.push().setMotion(model_.motion());
        model_.pushTitles();
        model_.push().setCameraShots(model_.liveShots());
        giveBackResumePoint();
        return;
    }
    takeResumePoint();
    setLivePreviewName(chosen->name);
    const bool wide = deviceIsWide();
    model_.push().setStyle(chosen->style(model_.style(), model_.aspect(), wide, builtInLooks_));
    const auto look = chosen->builtInLook(builtInLooks_);
    model_.pushBackground(look ? lookBackground(*look, model_) : ostrel::BackgroundChoice{ostrel::BackgroundChoice::Auto{}});
    model_.push().setMotion(chosen->motion);
    const double trimStart = model_.query().trimStart();
    const double length = model_.query().trimEnd() - trimStart;
    const auto base =
        model_.offLanes().contains(ostrel::TrackLane::titles) ? std::vector<ostrel::Title>{} : model_.titles();
    model_.push().setTitles(chosen->titles(base, model_.aspect(), length, wide, std::nullopt), model_.cards());
    model_.push().setCameraShots(chosen->shots(model_.liveShots(), length, trimStart));
    replayFrom(model_, trimStart);
}

void HoverPreviews::endTemplatePreview() {
    hoverResume_.reset();
    setLivePreviewName(std::nullopt);
}

void HoverPreviews::applyMotion(ostrel::MotionPreset preset) {
    hoverResume_.reset();
    setLivePreviewName(std::nullopt);
    if (model_.motion() != preset) {
        model_.setMotion(preset);
        return;
    }
    // The same preset: pushed again and replayed as if it had changed, so
    // the click shows it from the start.
    model_.setMotion(preset);
    if (!model_.restoring() && model_.input()) replayFrom(model_, model_.query().trimStart());
}

void HoverPreviews::previewBackground(const std::optional<ostrel::BackgroundChoice>& choice, OptionalText name) {
    setLivePreviewName(choice ? name : std::nullopt);
    model_.pushBackground(choice ? *choice : model_.background());
}

void HoverPreviews::previewStyle(const std::optional<ostrel::Style>& shown, OptionalText name) {
    setLivePreviewName(shown ? name : std::nullopt);
    model_.push().setStyle(shown ? *shown : model_.style());
}

void HoverPreviews::previewTransition(std::optional<std::optional<ostrel::TransitionKind>> kind, bool leaving,
                                      OptionalText name) {
    if (!kind) {
        setLivePreviewName(std::nullopt);
        model_.push().setEdits(model_.edits());
        giveBackResumePoint();
        return;
    }
    ostrel::EditList list = model_.workingEdits();
    if (list.segments.empty()) return;
    takeResumePoint();
    if (leaving)
        list.exit = *kind;
    else
        list.segments.front().transition = *kind;
    setLivePreviewName(name);
    model_.push().setEdits(list);
    const double trimStart = model_.query().trimStart();
    replayFrom(model_, leaving ? std::max(trimStart, model_.query().trimEnd() - kExitReplay) : trimStart);
}

void HoverPreviews::previewDeviceTrack(const ostrel::Uuid& track, OptionalText name,
                                       std::optional<TrackPreviewPlay> play, const TrackChange& change) {
    if (!change) {
        setLivePreviewName(std::nullopt);
        model_.push().setExtraTracks(model_.extraTracks());
        giveBackResumePoint();
        return;
    }
    auto tracks = model_.extraTracks();
    const auto found = std::find_if(tracks.begin(), tracks.end(), [&](const auto& t) { return t.id == track; });
    if (found == tracks.end()) return;
    const ostrel::DeviceTrack before = *found;
    setLivePreviewName(name);
    for (auto& t : tracks)
        if (t.id == track) change(t);
    model_.push().setExtraTracks(tracks);
    if (!play || model_.query().reduceMotion()) return;
    takeResumePoint();
    // A device track's start is already a timeline time.
    double at = before.start;
    if (*play == TrackPreviewPlay::leave) at += std::max(0.0, before.duration - kExitReplay);
    model_.transport().seek(at);
    model_.transport().play();
}

void HoverPreviews::previewTitleAnim(std::optional<ostrel::TextAnim> anim, const ostrel::Uuid& title, bool leaving,
                                     OptionalText name) {
    const auto committed = model_.titles();
    const auto found = std::find_if(committed.begin(), committed.end(), [&](const auto& t) { return t.id == title; });
    if (!anim || found == committed.end()) {
        setLivePreviewName(std::nullopt);
        model_.pushTitles();
        giveBackResumePoint();
        return;
    }
    takeResumePoint();
    setLivePreviewName(name);
    auto shown = model_.offLanes().contains(ostrel::TrackLane::titles) ? std::vector<ostrel::Title>{} : committed;
    for (auto& t : shown)
        if (t.id == title) (leaving ? t.animOut : t.animIn) = *anim;
    model_.push().setTitles(shown, model_.cards());
    // Title times are content times: the trimmed part starts at trimStart.
    const double trimStart = model_.query().trimStart();
    const double at = leaving ? trimStart + found->start + std::max(0.0, found->duration - kTitleExitReplay)
                              : trimStart + std::max(0.0, found->start - kTitleLead);
    replayFrom(model_, at);
}

void HoverPreviews::skim(OptionalNumber to) {
    if (to) {
        if (!skimAnchor()) {
            setSkimAnchor(model_.query().time());
            skimWasPlaying_ = model_.query().isPlaying();
            model_.transport().pause();
        }
        model_.transport().seek(*to);
        return;
    }
    const auto anchor = skimAnchor();
    if (!anchor) return;
    setSkimAnchor(std::nullopt);
    model_.transport().seek(*anchor);
    if (skimWasPlaying_) model_.transport().play();
}

void HoverPreviews::commitSkim() {
    setSkimAnchor(std::nullopt);
    skimWasPlaying_ = false;
}

}  // namespace nimbalo
