// Hover previews: while the pointer rests on a choice, the preview shows it
// without the project changing; leaving the choice pushes the committed
// values back. Values go straight to the preview, so nothing reaches the
// snapshot, the history or the file. The skim moves the playhead the same
// way and puts it back.
#include <algorithm>

#include "NimbaloApp/model/AppModel.h"
#include "OstrelKit/records/DeviceSizeInfo.h"

namespace nimbalo {

namespace {

// Replays play the last 1.6 s of an exit, and start a title's entrance just
// before it so the animation is seen from its first frame.
constexpr double kExitReplay = 1.6;
constexpr double kTitleLead = 0.15;
constexpr double kTitleExitReplay = 1.2;

void replayFrom(PreviewPort& preview, double t) {
    if (preview.reduceMotion()) {
        preview.showSettled();
        return;
    }
    preview.seek(t);
    preview.play();
}

// The background a look brings; its picture takes no part in a preview.
ostrel::BackgroundChoice lookBackground(const Look& look) {
    using B = ostrel::BackgroundChoice;
    switch (look.background) {
    case ostrel::BackgroundMode::gradient: return B::Gradient{look.colors.first, look.colors.second};
    case ostrel::BackgroundMode::solid: return B::Solid{look.colors.first};
    default: return B::Auto{};
    }
}

}  // namespace

bool AppModel::deviceIsWide() const {
    const auto& f = footage();
    if (!f || f->clips.empty()) return false;
    const ostrel::Size size = preview_->videoSize();
    return ostrel::isComputerScreen(size.width, size.height);
}

void AppModel::watchReduceMotion(ReduceMotion* source) {
    reduceMotionWatch.reset();
    if (!source) return;
    preview_->setReduceMotion(source->enabled());
    // The watch lasts as long as the model holds its token.
    reduceMotionWatch = source->watch([this, source] { preview_->setReduceMotion(source->enabled()); });
}

void AppModel::takeResumePoint() {
    if (!hoverResume) hoverResume = HoverResume{preview_->time(), preview_->isPlaying()};
}

void AppModel::giveBackResumePoint() {
    if (!hoverResume) return;
    const HoverResume back = *hoverResume;
    hoverResume.reset();
    preview_->seek(back.time);
    if (back.playing)
        preview_->play();
    else
        preview_->pause();
}

void AppModel::previewMotion(std::optional<ostrel::MotionPreset> preset, OptionalText name) {
    if (!input()) return;
    if (!preset) {
        setLivePreviewName(std::nullopt);
        preview_->setMotion(motion());
        giveBackResumePoint();
        return;
    }
    takeResumePoint();
    setLivePreviewName(name);
    preview_->setMotion(*preset);
    replayFrom(*preview_, preview_->trimStart());
}

void AppModel::previewLook(const std::optional<Look>& look) {
    if (!input()) return;
    if (!look) {
        setLivePreviewName(std::nullopt);
        preview_->setStyle(style());
        pushBackground(background());
        return;
    }
    setLivePreviewName(look->name);
    preview_->setStyle(look->style(style()));
    pushBackground(lookBackground(*look));
}

void AppModel::previewTemplate(const std::optional<Template>& chosen) {
    if (!input()) return;
    if (!chosen) {
        setLivePreviewName(std::nullopt);
        preview_->setStyle(style());
        pushBackground(background());
        preview_->setMotion(motion());
        pushTitles();
        preview_->setCameraShots(liveShots());
        giveBackResumePoint();
        return;
    }
    takeResumePoint();
    setLivePreviewName(chosen->name);
    const bool wide = deviceIsWide();
    preview_->setStyle(chosen->style(style(), aspect(), wide));
    const auto look = chosen->builtInLook(builtInLooks);
    pushBackground(look ? lookBackground(*look) : ostrel::BackgroundChoice{ostrel::BackgroundChoice::Auto{}});
    preview_->setMotion(chosen->motion);
    const double trimStart = preview_->trimStart();
    const double length = preview_->trimEnd() - trimStart;
    const auto base = offLanes().contains(ostrel::TrackLane::titles) ? std::vector<ostrel::Title>{} : titles();
    preview_->setTitles(chosen->titles(base, aspect(), length, wide, std::nullopt), cards());
    preview_->setCameraShots(chosen->shots(liveShots(), length, trimStart));
    replayFrom(*preview_, trimStart);
}

void AppModel::endTemplatePreview() {
    hoverResume.reset();
    setLivePreviewName(std::nullopt);
}

void AppModel::applyMotion(ostrel::MotionPreset preset) {
    hoverResume.reset();
    setLivePreviewName(std::nullopt);
    if (motion() != preset) {
        setMotion(preset);
        return;
    }
    // The same preset: pushed again and replayed as if it had changed, so
    // the click shows it from the start.
    setMotion(preset);
    if (!restoring && input()) replayFrom(*preview_, preview_->trimStart());
}

void AppModel::previewBackground(const std::optional<ostrel::BackgroundChoice>& choice, OptionalText name) {
    setLivePreviewName(choice ? name : std::nullopt);
    pushBackground(choice ? *choice : background());
}

void AppModel::previewStyle(const std::optional<ostrel::Style>& shown, OptionalText name) {
    setLivePreviewName(shown ? name : std::nullopt);
    preview_->setStyle(shown ? *shown : style());
}

void AppModel::previewTransition(std::optional<std::optional<ostrel::TransitionKind>> kind, bool leaving,
                                 OptionalText name) {
    if (!kind) {
        setLivePreviewName(std::nullopt);
        preview_->setEdits(edits());
        giveBackResumePoint();
        return;
    }
    ostrel::EditList list = workingEdits();
    if (list.segments.empty()) return;
    takeResumePoint();
    if (leaving)
        list.exit = *kind;
    else
        list.segments.front().transition = *kind;
    setLivePreviewName(name);
    preview_->setEdits(list);
    const double trimStart = preview_->trimStart();
    replayFrom(*preview_, leaving ? std::max(trimStart, preview_->trimEnd() - kExitReplay) : trimStart);
}

void AppModel::previewDeviceTrack(const ostrel::Uuid& track, OptionalText name, std::optional<TrackPreviewPlay> play,
                                  const TrackChange& change) {
    if (!change) {
        setLivePreviewName(std::nullopt);
        preview_->setExtraTracks(extraTracks());
        giveBackResumePoint();
        return;
    }
    auto tracks = extraTracks();
    const auto found = std::find_if(tracks.begin(), tracks.end(), [&](const auto& t) { return t.id == track; });
    if (found == tracks.end()) return;
    const ostrel::DeviceTrack before = *found;
    setLivePreviewName(name);
    for (auto& t : tracks)
        if (t.id == track) change(t);
    preview_->setExtraTracks(tracks);
    if (!play || preview_->reduceMotion()) return;
    takeResumePoint();
    // A device track's start is already a timeline time.
    double at = before.start;
    if (*play == TrackPreviewPlay::leave) at += std::max(0.0, before.duration - kExitReplay);
    preview_->seek(at);
    preview_->play();
}

void AppModel::previewTitleAnim(std::optional<ostrel::TextAnim> anim, const ostrel::Uuid& title, bool leaving,
                                OptionalText name) {
    const auto committed = titles();
    const auto found = std::find_if(committed.begin(), committed.end(), [&](const auto& t) { return t.id == title; });
    if (!anim || found == committed.end()) {
        setLivePreviewName(std::nullopt);
        pushTitles();
        giveBackResumePoint();
        return;
    }
    takeResumePoint();
    setLivePreviewName(name);
    auto shown = offLanes().contains(ostrel::TrackLane::titles) ? std::vector<ostrel::Title>{} : committed;
    for (auto& t : shown)
        if (t.id == title) (leaving ? t.animOut : t.animIn) = *anim;
    preview_->setTitles(shown, cards());
    // Title times are content times: the trimmed part starts at trimStart.
    const double trimStart = preview_->trimStart();
    const double at = leaving ? trimStart + found->start + std::max(0.0, found->duration - kTitleExitReplay)
                              : trimStart + std::max(0.0, found->start - kTitleLead);
    replayFrom(*preview_, at);
}

void AppModel::skim(OptionalNumber to) {
    if (to) {
        if (!skimAnchor()) {
            setSkimAnchor(preview_->time());
            skimWasPlaying = preview_->isPlaying();
            preview_->pause();
        }
        preview_->seek(*to);
        return;
    }
    const auto anchor = skimAnchor();
    if (!anchor) return;
    setSkimAnchor(std::nullopt);
    preview_->seek(*anchor);
    if (skimWasPlaying) preview_->play();
}

void AppModel::commitSkim() {
    setSkimAnchor(std::nullopt);
    skimWasPlaying = false;
}

}  // namespace nimbalo
