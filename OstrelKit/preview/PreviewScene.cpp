#include <algorithm>

#include "OstrelBindings/InterfaceError.h"
#include "OstrelBindings/RenderError.h"
#include "OstrelKit/overlay/CaptionRenderer.h"
#include "OstrelKit/overlay/TitleRenderer.h"
#include "OstrelKit/preview/Preview.h"
#include "OstrelKit/media/VideoInfo.h"
#include "OstrelKit/rendering/DeviceLayers.h"
#include "OstrelKit/rendering/SceneSetup.h"
#include "OstrelKit/timeline/CardLayers.h"

namespace ostrel {

// ---- setters

void PreviewController::setBackground(const BackgroundChoice& choice) {
    // The same choice again (an undo puts back every field) changes nothing
    // once it is drawn from this poster: no renderer is built, no frame drawn.
    const bool drawn = background_ && s_.media && backgroundPoster_ == s_.media->poster &&
                       (!backgroundVideoFile(choice) || backgroundVideo_);
    if (choice == backgroundChoice_ && drawn) return;
    backgroundChoice_ = choice;
    backgroundVideo_.reset();
    s_.scope.keep(resolveBackground(backgrounds_.begin(), choice));
}

namespace {

// What a background choice opens on a worker.
struct OpenedBackground {
    std::shared_ptr<LoopingFrameSource> video;
    std::optional<std::string> videoFailure;
    std::optional<Result<ResolvedBackground, BackgroundError>> resolved;  // none without a poster
};

}  // namespace

Task<> PreviewController::resolveBackground(LatestWork::Ticket ticket, BackgroundChoice choice) {
    const std::shared_ptr<const VideoFrame> poster = s_.media ? s_.media->poster : nullptr;
    auto open = [choice, poster] {
        OpenedBackground o;
        if (const auto file = backgroundVideoFile(choice)) {
            if (auto source = LoopingFrameSource::open(*file))
                o.video = *source;
            else
                o.videoFailure = "Couldn't read the background video " + file->filename().string();
        }
        if (poster) o.resolved.emplace(BackgroundResolver::resolve(choice, *poster));
        return o;
    };
    OpenedBackground opened = co_await onWorker(workers(), ticket.token, open);
    if (!backgrounds_.isCurrent(ticket)) co_return;
    backgroundVideo_ = opened.video;
    // A load that landed meanwhile made this choice's colours from its own poster.
    const bool samePoster = s_.media && s_.media->poster == poster;
    if (!samePoster || !opened.resolved) {
        if (opened.videoFailure) s_.error = opened.videoFailure;
        co_return;
    }
    if (!*opened.resolved) {
        s_.showFailure(PreviewFailure::Source::background, opened.resolved->error().description());
        co_return;
    }
    background_ = **opened.resolved;
    backgroundPoster_ = poster;
    bool installed = false;
    try {
        installed = co_await frames_.buildRenderer(ticket.token);
    } catch (const RenderError& e) {
        s_.showFailure(PreviewFailure::Source::renderer, e.description());
        co_return;
    } catch (const InterfaceError& e) {
        s_.showFailure(PreviewFailure::Source::renderer, e.description());
        co_return;
    }
    if (!backgrounds_.isCurrent(ticket)) co_return;
    if (installed) renderCurrent();  // else a later build draws
    s_.error = opened.videoFailure;
}

void PreviewController::setCrop(const CropSettings& crop) {
    if (crop == crop_) return;
    crop_ = crop;
    frames_.remake(true);
}

void PreviewController::setCensors(const std::vector<CensorRegion>& regions) {
    censors_ = regions;
    if (s_.renderer) s_.renderer->setCensors(censors_);
    renderCurrent();
}

void PreviewController::setEdits(const std::optional<EditList>& edits) {
    s_.edits = edits;
    pushTransitions();
    renderCurrent();
}

void PreviewController::setCameraShots(const std::vector<CameraShot>& shots) {
    shots_ = shots;
    pushShots();
    renderCurrent();
}

void PreviewController::setTouches(const TouchSet& touches) {
    touches_ = touches;
    pushTouches();
    renderCurrent();
}

void PreviewController::setPrimaryRotations(const std::vector<DeviceRotation>& rotations) {
    primaryRotations_ = rotations;
    pushRotations();
    renderCurrent();
}

void PreviewController::setPrimaryFolds(const std::vector<DeviceFold>& folds) {
    primaryFolds_ = folds;
    pushFolds();
    renderCurrent();
}

void PreviewController::setPrimaryPlacement(const PrimaryPlacement& placement) {
    primaryPlacement_ = placement;
    if (s_.renderer) s_.renderer->setPrimaryPlacement(placement.posX, placement.posY, placement.posZ, placement.scale);
    renderCurrent();
}

void PreviewController::setPrimaryVisibleEnd(std::optional<double> end) {
    primaryVisibleEnd_ = end;
    pushPrimaryVisibleEnd();
    pushTransitions();
    renderCurrent();
}

// ---- pushes: each sends its whole list from the stored state

void PreviewController::pushTransitions() {
    if (!s_.renderer) return;
    s_.renderer->setTransitions(
        SceneSetup::transitions(s_.edits, trimStart(), trimEnd(), introLead(), primaryVisibleEnd_));
}

void PreviewController::pushShots() {
    const double lead = introLead();
    if (s_.renderer) s_.renderer->setCameraMoves(SceneSetup::moves(shots_, false, lead));
    const bool extraMoves = SceneSetup::movesExtraDevice(shots_);
    if (extraMoves || extraHadMoves_) {
        // Once more after the last such move went, to clear it in the engine.
        extraHadMoves_ = extraMoves;
        pushExtraDevices();
    }
    const CardTiming timing = cardTiming();
    const bool tall = (6 * width()) / 5 < height();
    const float side = style_.deviceX;
    const std::vector<CameraMove> deviceMoves = SceneSetup::moves(shots_, true, lead);
    std::optional<BodyExtent> standing;
    if (s_.renderer) {
        auto measure = [&](const CameraShot& candidate) -> std::optional<float> {
            CameraShot moved = candidate;
            moved.start += lead;
            std::vector<CameraMove> trial = deviceMoves;
            trial.push_back(moved.move());
            s_.renderer->setDeviceMoves(trial);
            const auto outline =
                s_.renderer->deviceOutlines({timing.total() - 0.05}, float(width()) / float(height()));
            const auto extent = CardSettings::bodyExtent(outline);
            if (!extent) return std::nullopt;
            return extent->top;
        };
        standing = s_.cards.productStanding(timing, tall, side, measure, RendererMeasure());
    }
    const auto ending = s_.cards.productEnding(timing, tall, side, standing, Size{double(width()), double(height())},
                                             RendererMeasure());
    if (!s_.renderer) return;
    std::vector<CameraMove> finalMoves = deviceMoves;
    if (ending) {
        CameraShot moved = *ending;
        moved.start += lead;
        finalMoves.push_back(moved.move());
    }
    s_.renderer->setDeviceMoves(finalMoves);
}

void PreviewController::pushExtraDevices() {
    if (!s_.renderer) return;
    const double lead = introLead();
    const auto tracks = extras_.tracks();
    std::vector<DeviceLayerConfig> devices;
    for (const PreviewExtras::Shown& shown : extras_.shown()) {
        const DeviceTrack& track = shown.track;
        VideoInfo info;
        info.displayAspect = shown.media->displayAspect;
        info.quarterTurns = shown.media->quarterTurns;
        info.duration = shown.media->duration;
        devices.push_back(deviceLayerConfig(track, info, trimStart() - lead, style_, float(width()) / float(std::max(height(), 1)),
                                            SceneSetup::trackMoves(shots_, track.id, lead), track.rowStart(tracks)));
    }
    s_.renderer->setExtraDevices(devices);
}

void PreviewController::pushTouches() {
    if (s_.renderer) SceneSetup::pushTouches(*s_.renderer, touches_, trimStart(), introLead());
}

void PreviewController::pushRotations() {
    if (s_.renderer) s_.renderer->setRotationMarkers(SceneSetup::rotationMarkers(primaryRotations_, trimStart(), introLead()));
}

void PreviewController::pushFolds() {
    if (s_.renderer) s_.renderer->setFoldMarkers(SceneSetup::foldMarkers(primaryFolds_, trimStart(), introLead()));
}

void PreviewController::pushPrimaryVisibleEnd() {
    const auto span = SceneSetup::visibleSpan(s_.cards, cardTiming(), primaryVisibleEnd_, trimStart());
    if (!s_.renderer) return;
    s_.renderer->setPrimaryVisibleStart(span.start);
    s_.renderer->setPrimaryVisibleEnd(span.end);
}

void PreviewController::pushTimed() {
    pushTouches();
    pushShots();
    pushTransitions();
    pushRotations();
    pushFolds();
    extras_.pushOuterScreenInfo();
    pushPrimaryVisibleEnd();
    pushExtraDevices();
    pushOverlays();
}

void PreviewController::pushTrimDependents() {
    // A moving background loops over the whole video, whose length the trim sets.
    if (style_.bgMotion != BackgroundMotion::none && s_.renderer) s_.renderer->setStyle(rendered(style_));
    pushTimed();
    playback_.scheduleMusicRebuild(0.3);
}

// ---- overlays

std::vector<OverlayLayer> PreviewController::captionLayers(Size frame) {
    std::vector<OverlayLayer> result;
    if (!captions_.enabled || captions_.cues.empty()) return result;
    const int w = int(frame.width), h = int(frame.height);
    if (!captionCache_.style || !(*captionCache_.style == captions_.style) || captionCache_.width != w ||
        captionCache_.height != h) {
        captionCache_ = CaptionCache{captions_.style, w, h, {}};
    }
    decltype(captionCache_.entries) fresh;
    for (const CaptionCue& cue : captions_.cues) {
        std::vector<OverlayLayer> layers;
        const auto found = captionCache_.entries.find(cue.id);
        if (found != captionCache_.entries.end() && found->second.first == cue) {
            layers = found->second.second;
        } else {
            CaptionTrack one{true, {cue}, captions_.style};
            layers = CaptionRenderer::layers(one, frame.width, frame.height, 0);
        }
        auto retimed = CaptionRenderer::retimed(layers, trimStart());
        result.insert(result.end(), retimed.begin(), retimed.end());
        fresh[cue.id] = {cue, std::move(layers)};
    }
    captionCache_.entries = std::move(fresh);
    return result;
}

void PreviewController::pushOverlays() {
    if (!s_.renderer) return;
    const Size frame{double(width()), double(height())};
    const CardTiming timing = cardTiming();
    const auto captions = placed(captionLayers(frame), timing);
    const auto screen = SceneSetup::screen(crop_, displayAspect());
    auto built = SceneSetup::overlays(titles_, captions, callouts_, s_.cards, timing, frame, screen, background_,
                                      style_.deviceX);
    s_.renderer->setHighlights(built.highlights);
    s_.renderer->setOverlays(built.layers);
}

void PreviewController::setCallouts(const std::vector<Callout>& callouts) {
    if (callouts == callouts_) return;
    callouts_ = callouts;
    pushOverlays();
    renderCurrent();
}

void PreviewController::setCaptions(const CaptionTrack& captions) {
    captions_ = captions;
    pushOverlays();
    renderCurrent();
}

void PreviewController::setTitles(const std::vector<Title>& titles, const CardSettings& cards) {
    const CardTiming oldTiming = cardTiming();
    const CardSettings oldCards = s_.cards;
    titles_ = titles;
    s_.cards = cards;
    if (oldCards.onScene(CardKind::intro) != cards.onScene(CardKind::intro) ||
        oldCards.onScene(CardKind::outro) != cards.onScene(CardKind::outro))
        pushPrimaryVisibleEnd();
    if (oldCards.background != cards.background || oldCards.outro != cards.outro) pushShots();
    const CardTiming timing = cardTiming();
    if (timing == oldTiming) {
        pushOverlays();
        renderCurrent();
        return;
    }
    if (s_.renderer) s_.renderer->setStyle(rendered(style_));
    pushTimed();
    playback_.scheduleMusicRebuild(0.25);
    const double t = time(), lead = timing.lead(), tail = timing.tail();
    const bool noCard = !card(t).has_value();
    const bool pastEnd = t >= 0 && t > duration() && (noCard || t > duration() + tail);
    const bool beforeStart = t < 0 && (noCard || t < -lead);
    if (beforeStart) {
        seek(timing.intro > 0.5 ? -lead : trimStart());
    } else if (pastEnd) {
        seek(tail > 0 ? duration() + tail : trimEnd());
    } else {
        renderCurrent();
    }
}

}  // namespace ostrel
