#include <algorithm>
#include <cmath>
#include <exception>
#include <iterator>
#include <utility>

#include "OstrelBindings/InterfaceError.h"
#include "OstrelBindings/RenderError.h"
#include "OstrelKit/overlay/CaptionRenderer.h"
#include "OstrelKit/overlay/TitleRenderer.h"
#include "OstrelKit/preview/PreviewPushes.h"
#include "OstrelKit/media/VideoInfo.h"
#include "OstrelKit/rendering/DeviceLayers.h"
#include "OstrelKit/records/MotionPresetInfo.h"
#include "OstrelKit/rendering/EnvironmentPicture.h"
#include "OstrelKit/rendering/SceneSetup.h"
#include "OstrelKit/timeline/CardLayers.h"

namespace ostrel {

PreviewPushes::PreviewPushes(PreviewState& state, PreviewExtras& extras, PreviewFrames& frames,
                             PreviewPlayback& playback)
    : s_(state), extras_(extras), frames_(frames), playback_(playback), style_(defaultStyle()) {}

void PreviewPushes::setLoadedBackground(ResolvedBackground background, std::shared_ptr<const VideoFrame> poster) {
    background_ = std::move(background);
    backgroundOf_ = poster ? std::optional<BackgroundChoice>(backgroundChoice_) : std::nullopt;
    backgroundPoster_ = std::move(poster);
    replacedBackground_.reset();
}

void PreviewPushes::setRecutBackground(ResolvedBackground background, std::shared_ptr<const VideoFrame> poster) {
    const bool same = background_ && *background_ == background;
    setLoadedBackground(std::move(background), std::move(poster));
    if (same || !s_.renderer) return;
    bool setUp = false;
    try {
        setUp = backgroundSetUp();
    } catch (const RenderError& e) {
        s_.showFailure(PreviewFailure::Source::renderer, e.description());
        return;
    }
    if (!setUp) frames_.remake(true);
}

bool PreviewPushes::backgroundSetUp() {
    const std::optional<RenderSettings> settings = rendererSettings();
    if (!settings || !frames_.setUpBackground(*settings)) return false;
    pushOverlays();  // titles read the background they stand on
    s_.renderCurrent();
    return true;
}

Style PreviewPushes::rendered(const Style& style) const {
    Style out = style;
    const CardTiming timing = s_.timeline().cardTiming();
    out.motionDelay = s_.cards.motionDelay();
    out.bgLoop = float(timing.total());
    // The scene's plate brings its own optics.
    return scenePlayback_ ? SceneSetup::photographicStyle(out) : out;
}

std::optional<RenderSettings> PreviewPushes::rendererSettings() const {
    if (!s_.media) return std::nullopt;
    const float aspect = s_.media->displayAspect;
    RenderSettings settings = defaultRenderSettings(uint32_t(s_.width.value()), uint32_t(s_.height.value()), aspect);
    settings.inputQuarterTurns = s_.media->quarterTurns;
    const auto r = crop_.rect();
    settings.cropX = r[0];
    settings.cropY = r[1];
    settings.cropW = r[2];
    settings.cropH = r[3];
    settings.screenAspect = aspect * r[2] / r[3];
    settings.preset = motion_;
    if (background_) {
        settings.background = background_->kind;
        settings.bgTop = background_->top;
        settings.bgBottom = background_->bottom;
    }
    settings.style = rendered(style_);
    // A tall screenshot scrolls through the screen instead of being squeezed into it.
    const double length = s_.media->duration;
    if (settings.style.scrollScreen && s_.media->isStill() && length > 2) {
        const float m = aspect / 0.46f;
        if (m < 0.9f) {
            settings.cropX = 0;
            settings.cropY = 0;
            settings.cropW = 1;
            settings.cropH = m;
            settings.screenAspect = 0.46f;
            settings.style.scrollTravel = 1 - m;
            const double start = std::min(length * 0.15, 1.0);
            settings.style.scrollStart = float(start);
            settings.style.scrollDuration = float(std::max(length - 2 * start, 0.8));
        }
    }
    return settings;
}

double PreviewPushes::settledTime() const {
    for (const MotionPresetInfo& info : motionPresets())
        if (info.preset == motion_) return info.settledTime;
    return 2.5;
}

void PreviewPushes::installed(const RenderSettings& settings) {
    // The renderer replaced had every environment given until now.
    replacedEnvironment_ = environmentDecoding_ ? std::nullopt : std::optional(environment_.value());
    // The look or motion may have changed while the renderer was made.
    if (const auto now = rendererSettings(); now && !(now->style == settings.style))
        s_.renderer->setStyle(rendered(style_));
    if (settings.preset != motion_) s_.renderer->setPreset(motion_);
    pushTouches();
    pushOverlays();
    pushShots();
    pushTransitions();
    pushRotations();
    pushFolds();
    extras_.pushOuterScreenInfo();
    pushPrimaryVisibleEnd();
    s_.renderer->setPrimaryPlacement(primaryPlacement_.posX, primaryPlacement_.posY, primaryPlacement_.posZ,
                                     primaryPlacement_.scale);
    pushExtraDevices();
    s_.renderer->setCensors(censors_);
    applyEnvironment();
}


// ---- setters

void PreviewPushes::setBackground(const BackgroundChoice& choice) {
    // The same choice again (an undo puts back every field) changes nothing
    // once it is drawn from this poster: no renderer is built, no frame drawn.
    const bool drawn = background_ && s_.media && backgroundPoster_ == s_.media->poster &&
                       (!backgroundVideoFile(choice) || backgroundVideo_);
    if (choice == backgroundChoice_ && drawn) return;
    if (takeBackReplaced(choice)) return;
    backgroundChoice_ = choice;
    backgroundVideo_.reset();
    s_.scope.keep(resolveBackground(backgrounds_.begin(), choice));
}

bool PreviewPushes::takeBackReplaced(const BackgroundChoice& choice) {
    // Only a picture's colours: a movie's reader is not shared.
    if (!replacedBackground_ || !background_ || !backgroundOf_ || !s_.media || backgroundVideoFile(choice)) return false;
    const ReplacedBackground back = *replacedBackground_;
    if (!(back.choice == choice) || back.poster != s_.media->poster) return false;
    // Its environment is that of now, or would have to be given again.
    if (environmentDecoding_ || !replacedEnvironment_ || *replacedEnvironment_ != environment_.value()) return false;
    ReplacedBackground now{*backgroundOf_, *background_, backgroundPoster_};
    background_ = back.resolved;
    const std::optional<RenderSettings> settings = rendererSettings();
    if (!settings || !frames_.reinstate(*settings)) {
        background_ = now.resolved;
        return false;
    }
    backgrounds_.cancel();  // a choice still opening is outdated
    backgroundChoice_ = choice;
    backgroundOf_ = choice;
    backgroundPoster_ = back.poster;
    backgroundVideo_.reset();
    replacedBackground_ = std::move(now);
    // installed() pushed every field but the look and motion, which the
    // renderer has as last given, not as it was made.
    s_.renderer->setStyle(rendered(style_));
    s_.renderer->setPreset(motion_);
    s_.error = std::nullopt;  // as a background resolved anew clears it
    s_.renderCurrent();
    return true;
}

namespace {

// What a background choice opens on a worker.
struct OpenedBackground {
    std::shared_ptr<LoopingFrameSource> video;
    std::optional<std::string> videoFailure;
    std::optional<Result<ResolvedBackground, BackgroundError>> resolved;  // none without a poster
};

}  // namespace

Task<> PreviewPushes::resolveBackground(LatestWork::Ticket ticket, BackgroundChoice choice) {
    const PreviewState::CountedWork working = s_.pictureWorkBegins();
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
    OpenedBackground opened = co_await onWorker(s_.pushWorkers(), ticket.token, open);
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
    std::optional<ReplacedBackground> replacing;
    if (background_ && backgroundOf_) replacing = ReplacedBackground{*backgroundOf_, *background_, backgroundPoster_};
    background_ = **opened.resolved;
    backgroundOf_ = choice;
    backgroundPoster_ = poster;
    bool installed = false;
    try {
        // The renderer there is draws the new background from its next frame;
        // only a renderer being made meanwhile (a new size) needs one made anew.
        if (backgroundSetUp()) {
            replacedBackground_.reset();
            s_.error = opened.videoFailure;
            co_return;
        }
        installed = co_await frames_.buildRenderer(ticket.token);
        if (installed) replacedBackground_ = std::move(replacing);
    } catch (const RenderError& e) {
        s_.showFailure(PreviewFailure::Source::renderer, e.description());
        co_return;
    } catch (const InterfaceError& e) {
        s_.showFailure(PreviewFailure::Source::renderer, e.description());
        co_return;
    }
    if (!backgrounds_.isCurrent(ticket)) co_return;
    if (installed) s_.renderCurrent();  // else a later build draws
    s_.error = opened.videoFailure;
}

void PreviewPushes::setCrop(const CropSettings& crop) {
    if (crop == crop_) return;
    crop_ = crop;
    frames_.remake(true);
}

void PreviewPushes::setCensors(const std::vector<CensorRegion>& regions) {
    censors_ = regions;
    if (s_.renderer) s_.renderer->setCensors(censors_);
    s_.renderCurrent();
}

void PreviewPushes::setEdits(const std::optional<EditList>& edits) {
    s_.edits = edits;
    pushTransitions();
    s_.renderCurrent();
}

void PreviewPushes::setCameraShots(const std::vector<CameraShot>& shots) {
    shots_ = shots;
    pushShots();
    s_.renderCurrent();
}

void PreviewPushes::setTouches(const TouchSet& touches) {
    touches_ = touches;
    pushTouches();
    s_.renderCurrent();
}

void PreviewPushes::setPrimaryRotations(const std::vector<DeviceRotation>& rotations) {
    primaryRotations_ = rotations;
    pushRotations();
    s_.renderCurrent();
}

void PreviewPushes::setPrimaryFolds(const std::vector<DeviceFold>& folds) {
    primaryFolds_ = folds;
    pushFolds();
    s_.renderCurrent();
}

void PreviewPushes::setPrimaryPlacement(const PrimaryPlacement& placement) {
    primaryPlacement_ = placement;
    if (s_.renderer) s_.renderer->setPrimaryPlacement(placement.posX, placement.posY, placement.posZ, placement.scale);
    s_.renderCurrent();
}

void PreviewPushes::setPrimaryVisibleEnd(std::optional<double> end) {
    primaryVisibleEnd_ = end;
    pushPrimaryVisibleEnd();
    pushTransitions();
    s_.renderCurrent();
}

// ---- pushes: each sends its whole list from the stored state

void PreviewPushes::pushTransitions() {
    if (!s_.renderer) return;
    s_.renderer->setTransitions(
        SceneSetup::transitions(s_.edits, s_.trimStart.value(), s_.trimEnd.value(), s_.timeline().introLead(), primaryVisibleEnd_));
}

void PreviewPushes::pushShots() {
    const double lead = s_.timeline().introLead();
    if (s_.renderer) s_.renderer->setCameraMoves(SceneSetup::moves(shots_, false, lead));
    const bool extraMoves = SceneSetup::movesExtraDevice(shots_);
    if (extraMoves || extraHadMoves_) {
        // Once more after the last such move went, to clear it in the engine.
        extraHadMoves_ = extraMoves;
        pushExtraDevices();
    }
    const CardTiming timing = s_.timeline().cardTiming();
    const bool tall = (6 * s_.width.value()) / 5 < s_.height.value();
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
                s_.renderer->deviceOutlines({timing.total() - 0.05}, float(s_.width.value()) / float(s_.height.value()));
            const auto extent = CardSettings::bodyExtent(outline);
            if (!extent) return std::nullopt;
            return extent->top;
        };
        standing = s_.cards.productStanding(timing, tall, side, measure, RendererMeasure());
    }
    const auto ending = s_.cards.productEnding(timing, tall, side, standing, Size{double(s_.width.value()), double(s_.height.value())},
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

void PreviewPushes::pushExtraDevices() {
    if (!s_.renderer) return;
    const double lead = s_.timeline().introLead();
    const auto tracks = extras_.tracks();
    std::vector<DeviceLayerConfig> devices;
    for (const PreviewExtras::Shown& shown : extras_.shown()) {
        const DeviceTrack& track = shown.track;
        VideoInfo info;
        info.displayAspect = shown.media->displayAspect;
        info.quarterTurns = shown.media->quarterTurns;
        info.duration = shown.media->duration;
        devices.push_back(deviceLayerConfig(track, info, s_.trimStart.value() - lead, style_, float(s_.width.value()) / float(std::max(s_.height.value(), 1)),
                                            SceneSetup::trackMoves(shots_, track.id, lead), track.rowStart(tracks)));
    }
    s_.renderer->setExtraDevices(devices);
}

void PreviewPushes::pushTouches() {
    if (s_.renderer) SceneSetup::pushTouches(*s_.renderer, touches_, s_.trimStart.value(), s_.timeline().introLead());
}

void PreviewPushes::pushRotations() {
    if (s_.renderer) s_.renderer->setRotationMarkers(SceneSetup::rotationMarkers(primaryRotations_, s_.trimStart.value(), s_.timeline().introLead()));
}

void PreviewPushes::pushFolds() {
    if (s_.renderer) s_.renderer->setFoldMarkers(SceneSetup::foldMarkers(primaryFolds_, s_.trimStart.value(), s_.timeline().introLead()));
}

void PreviewPushes::pushPrimaryVisibleEnd() {
    const auto span = SceneSetup::visibleSpan(s_.cards, s_.timeline().cardTiming(), primaryVisibleEnd_, s_.trimStart.value());
    if (!s_.renderer) return;
    s_.renderer->setPrimaryVisibleStart(span.start);
    s_.renderer->setPrimaryVisibleEnd(span.end);
}

void PreviewPushes::pushTimed() {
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

void PreviewPushes::pushTrimDependents() {
    // A moving background loops over the whole video, whose length the trim sets.
    if (style_.bgMotion != BackgroundMotion::none && s_.renderer) s_.renderer->setStyle(rendered(style_));
    pushTimed();
    playback_.scheduleMusicRebuild(0.3);
}

// ---- overlays

std::vector<OverlayLayer> PreviewPushes::captionLayers(Size frame, const SceneSetup::OverlaySpan& span, double t) {
    std::vector<OverlayLayer> result;
    if (!captions_.enabled || captions_.cues.empty()) return result;
    const int w = int(frame.width), h = int(frame.height);
    if (!captionCache_.style || !(*captionCache_.style == captions_.style) || captionCache_.width != w ||
        captionCache_.height != h || !captionTicket_) {
        captionCache_ = CaptionCache{captions_.style, w, h, {}, 0};
        // Pictures of another look or size still drawing are of no use now.
        captionsDrawing_.clear();
        captionTicket_ = captionPictures_.begin();
    }
    auto& entries = captionCache_.entries;
    const uint64_t push = ++captionCache_.pushes;
    const double trimStart = s_.trimStart.value(), lead = s_.timeline().cardTiming().lead();
    const CaptionTrack shown = SceneSetup::cuesDuring(captions_, trimStart, lead, span);
    // The frame's own cues go to the workers on their own, so that it waits
    // for them only.
    std::vector<CaptionCue> near, later;
    for (const CaptionCue& cue : shown.cues) {
        const double from = cue.start - trimStart + lead, to = cue.end - trimStart + lead;
        const auto found = entries.find(cue.id);
        if (found == entries.end() || !(found->second.cue == cue)) {
            missingAt_.emplace_back(from, to);
            const auto drawing = captionsDrawing_.find(cue.id);
            if (drawing == captionsDrawing_.end() || !(drawing->second == cue))
                (from < t + kFrameReach && to > t - kFrameReach ? near : later).push_back(cue);
            continue;
        }
        found->second.used = push;
        auto retimed = CaptionRenderer::retimed(found->second.layers, trimStart);
        result.insert(result.end(), std::make_move_iterator(retimed.begin()), std::make_move_iterator(retimed.end()));
    }
    trimCaptionCache(push);
    drawCaptionsLater(std::move(near));
    drawCaptionsLater(std::move(later));
    return result;
}

void PreviewPushes::trimCaptionCache(uint64_t push) {
    // Only cues of the track stay, as they are now; past the budget the
    // pictures unused the longest go (never those of this push).
    auto& entries = captionCache_.entries;
    std::map<Uuid, const CaptionCue*> current;
    for (const CaptionCue& cue : captions_.cues) current.emplace(cue.id, &cue);
    size_t bytes = 0;
    for (auto it = entries.begin(); it != entries.end();) {
        const auto cue = current.find(it->first);
        if (cue == current.end() || !(*cue->second == it->second.cue)) {
            it = entries.erase(it);
        } else {
            bytes += it->second.bytes;
            ++it;
        }
    }
    while (bytes > kCaptionCacheBytes) {
        auto oldest = entries.end();
        for (auto it = entries.begin(); it != entries.end(); ++it)
            if (it->second.used != push && (oldest == entries.end() || it->second.used < oldest->second.used))
                oldest = it;
        if (oldest == entries.end()) break;
        bytes -= oldest->second.bytes;
        entries.erase(oldest);
    }
}

void PreviewPushes::drawCaptionsLater(std::vector<CaptionCue> cues) {
    if (cues.empty()) return;
    for (const CaptionCue& cue : cues) captionsDrawing_.insert_or_assign(cue.id, cue);
    s_.scope.keep(drawCaptions(*captionTicket_, std::move(cues), captions_.style, captionCache_.width,
                               captionCache_.height));
}

Task<> PreviewPushes::drawCaptions(LatestWork::Ticket ticket, std::vector<CaptionCue> cues, CaptionStyle style,
                                   int width, int height) {
    const PreviewState::CountedWork working = s_.pictureWorkBegins();
    const PreviewState::CountedWork job(captionJobs_);
    auto draw = [cues, style, width, height, token = ticket.token] {
        std::vector<std::pair<CaptionCue, std::vector<OverlayLayer>>> drawn;
        drawn.reserve(cues.size());
        for (const CaptionCue& cue : cues) {
            if (token.isCancelled()) break;
            // A cue that cannot be drawn shows nothing rather than leave a frame waiting for it.
            std::vector<OverlayLayer> layers;
            try {
                layers = CaptionRenderer::layers(CaptionTrack{true, {cue}, style}, width, height, 0);
            } catch (const std::exception&) {
            }
            drawn.emplace_back(cue, std::move(layers));
        }
        return drawn;
    };
    // A new look or size cancels the ticket: the pictures drawn are of the cache's.
    auto drawn = co_await onWorker(s_.pushWorkers(), ticket.token, draw);
    std::map<Uuid, const CaptionCue*> current;
    for (const CaptionCue& cue : captions_.cues) current.emplace(cue.id, &cue);
    for (auto& [cue, layers] : drawn) {
        const auto drawing = captionsDrawing_.find(cue.id);
        if (drawing != captionsDrawing_.end() && drawing->second == cue) captionsDrawing_.erase(drawing);
        // A cue changed meanwhile is drawn again by the push that asks for it.
        const auto now = current.find(cue.id);
        if (now == current.end() || !(*now->second == cue)) continue;
        CaptionCache::Entry made{cue, std::move(layers), captionCache_.pushes, 0};
        for (const OverlayLayer& l : made.layers) made.bytes += l.rgba.size();
        captionCache_.entries.insert_or_assign(cue.id, std::move(made));
        ++captionsDrawnSincePush_;
    }
    wakePictureWaiters();
}

void PreviewPushes::wakePictureWaiters() {
    std::vector<std::function<void()>> waiting;
    waiting.swap(pictureWaiters_);
    for (const auto& answer : waiting) answer();
}

bool PreviewPushes::handedAt(double t) const {
    if (!overlaysSpan_ || !overlaysSpan_->holds(t - kFrameReach, t + kFrameReach)) return false;
    return std::none_of(missingAt_.begin(), missingAt_.end(), [t](const std::pair<double, double>& m) {
        return m.first < t + kFrameReach && m.second > t - kFrameReach;
    });
}

void PreviewPushes::pushOverlays() { pushOverlaysAt(s_.timeline().outputTime(s_.time.value())); }

void PreviewPushes::pushOverlaysAt(double t) {
    if (!s_.renderer) return;
    const Size frame{double(s_.width.value()), double(s_.height.value())};
    const CardTiming timing = s_.timeline().cardTiming();
    const double lead = timing.lead(), trimStart = s_.trimStart.value();
    std::vector<std::pair<double, double>> items;
    items.reserve(titles_.size() + callouts_.size() + captions_.cues.size());
    for (const Title& title : titles_) items.emplace_back(lead + title.start, lead + title.start + title.duration);
    for (const Callout& c : callouts_) items.emplace_back(lead + c.start, lead + c.end());
    // A cue whose words light up in turn is a picture a word: each counts.
    if (captions_.enabled)
        for (const CaptionCue& cue : captions_.cues)
            items.insert(items.end(), captions_.style.highlightWords && !cue.words.empty() ? cue.words.size() : 1,
                         {cue.start - trimStart + lead, cue.end - trimStart + lead});
    const SceneSetup::OverlaySpan span = SceneSetup::narrowed({t - kOverlaysBefore, t + kOverlaysAfter}, t,
                                                              kFrameReach, items, kMostOverlayItems);
    missingAt_.clear();
    captionsDrawnSincePush_ = 0;
    const auto captions = placed(captionLayers(frame, span, t), timing);
    const auto screen = SceneSetup::screen(crop_, (s_.media ? s_.media->displayAspect : 0.46f));
    auto built = SceneSetup::overlays(titles_, captions, callouts_, s_.cards, timing, frame, screen, background_,
                                      style_.deviceX, span);
    s_.renderer->setHighlights(built.highlights);
    s_.renderer->setOverlays(built.layers);
    overlaysSpan_ = span;
    // A frame waiting for pictures of jobs this push outdated asks again.
    if (captionJobs_ == 0 && !pictureWaiters_.empty()) wakePictureWaiters();
}

void PreviewPushes::showing(double t) {
    if (!s_.renderer || !std::isfinite(t)) return;
    const bool held = overlaysSpan_ && overlaysSpan_->holds(t - kFrameReach, t + kFrameReach);
    // Pictures drawn since a push that lacked them go with the next frame.
    if (held && (missingAt_.empty() || captionsDrawnSincePush_ == 0)) return;
    pushOverlaysAt(t);
}

Task<> PreviewPushes::picturesFor(double t) {
    if (!std::isfinite(t)) co_return;
    while (s_.renderer && !handedAt(t)) {
        const bool held = overlaysSpan_ && overlaysSpan_->holds(t - kFrameReach, t + kFrameReach);
        if (!held || captionsDrawnSincePush_ > 0 || captionJobs_ == 0) {
            pushOverlaysAt(t);
            continue;
        }
        auto start = [this](std::function<void()> answer) { pictureWaiters_.push_back(std::move(answer)); };
        co_await answered(s_.scope.token(), start);
    }
}

void PreviewPushes::setCallouts(const std::vector<Callout>& callouts) {
    if (callouts == callouts_) return;
    callouts_ = callouts;
    pushOverlays();
    s_.renderCurrent();
}

void PreviewPushes::setCaptions(const CaptionTrack& captions) {
    captions_ = captions;
    pushOverlays();
    s_.renderCurrent();
}

void PreviewPushes::setTitles(const std::vector<Title>& titles, const CardSettings& cards) {
    const CardTiming oldTiming = s_.timeline().cardTiming();
    const CardSettings oldCards = s_.cards;
    titles_ = titles;
    s_.cards = cards;
    if (oldCards.onScene(CardKind::intro) != cards.onScene(CardKind::intro) ||
        oldCards.onScene(CardKind::outro) != cards.onScene(CardKind::outro))
        pushPrimaryVisibleEnd();
    if (oldCards.background != cards.background || oldCards.outro != cards.outro) pushShots();
    const CardTiming timing = s_.timeline().cardTiming();
    if (timing == oldTiming) {
        pushOverlays();
        s_.renderCurrent();
        return;
    }
    if (s_.renderer) s_.renderer->setStyle(rendered(style_));
    pushTimed();
    playback_.scheduleMusicRebuild(0.25);
    const double t = s_.time.value(), lead = timing.lead(), tail = timing.tail();
    const bool noCard = !s_.timeline().card(t).has_value();
    const bool pastEnd = t >= 0 && t > s_.duration.value() && (noCard || t > s_.duration.value() + tail);
    const bool beforeStart = t < 0 && (noCard || t < -lead);
    if (beforeStart) {
        playback_.seek(timing.intro > 0.5 ? -lead : s_.trimStart.value());
    } else if (pastEnd) {
        playback_.seek(tail > 0 ? s_.duration.value() + tail : s_.trimEnd.value());
    } else {
        s_.renderCurrent();
    }
}


// ---- motion, look, environment and photographic scene


std::optional<CameraShot> PreviewPushes::bakeMotion(double length) {
    if (!s_.renderer) return std::nullopt;
    // The preset's own motion, not delayed behind an intro card.
    Style plain = style_;
    plain.motionDelay = 0;
    s_.renderer->setStyle(plain);
    const CameraMove move = s_.renderer->bakeMotion(length);
    s_.renderer->setStyle(rendered(style_));
    if (move.keys.empty()) return std::nullopt;
    const double first = move.keys.front().t, last = move.keys.back().t;
    const double span = std::max(last - first, 0.1);
    CameraShot shot;
    shot.kind = CameraMoveKind::keyframes;
    shot.target = ShotTarget::device;
    shot.deviceTrack = std::nullopt;
    shot.start = first;
    shot.duration = span;
    shot.amount = 0.5f;
    shot.rect = {0.25f, 0.3f, 0.5f, 0.3f};
    shot.hold = true;
    shot.blend = 0;
    shot.blendOut = std::nullopt;
    for (const CameraKey& key : move.keys) {
        CameraKeyframe k = CameraKeyframe::make((key.t - first) / span);
        k.yaw = key.yawDeg;
        k.pitch = key.pitchDeg;
        k.roll = key.rollDeg;
        k.zoom = key.zoom;
        k.panX = key.panX;
        k.panY = key.panY;
        k.lens = key.lensMm;
        k.focus = 0;
        k.blur = 0;
        k.keyed = CameraChannels::all;
        if (key.ease == CameraEase::custom) {
            k.easing = CameraEasing::custom;
            k.curve = {key.x1, key.y1, key.x2, key.y2};
        } else {
            k.easing = CameraEasing::smooth;
            k.curve = {0.42f, 0, 0.58f, 1};
        }
        shot.keys.push_back(std::move(k));
    }
    return shot;
}

void PreviewPushes::setMotion(MotionPreset preset) {
    motion_ = preset;
    if (s_.renderer) s_.renderer->setPreset(preset);
    s_.renderCurrent();
}

void PreviewPushes::setStyle(const Style& style) {
    const Style& old = style_;
    const bool rippleChanged = old.rippleSize != style.rippleSize || !(old.rippleColor == style.rippleColor) ||
                               old.rippleAutoColor != style.rippleAutoColor ||
                               old.hideIndicators != style.hideIndicators;
    const bool sideMoved = old.deviceX != style.deviceX;
    style_ = style;
    if (s_.renderer) s_.renderer->setStyle(rendered(style_));
    if (rippleChanged && !extras_.tracks().empty()) pushExtraDevices();
    // Overlays follow every look change (captions and cards read it); the
    // product ending moves with the device's side.
    pushOverlays();
    if (sideMoved && s_.cards.background == CardBackground::product && s_.cards.outro) pushShots();
    frames_.renderAfterQueued();
}

void PreviewPushes::setEnvironment(const std::optional<std::filesystem::path>& file) {
    if (file == environment_.value()) return;
    environment_ = file;
    environmentPicture_.reset();
    environmentDecoding_ = false;
    environments_.cancel();
    if (!file) {
        if (s_.renderer) EnvironmentPicture::apply(std::nullopt, *s_.renderer);
    } else if (s_.renderer || !EnvironmentPicture::isRadiance(*file)) {
        // A radiance file waits for a renderer: the engine reads it, and only
        // when that fails is it decoded as a picture.
        applyEnvironment();
    }
    s_.renderCurrent();
}

void PreviewPushes::applyEnvironment() {
    const auto file = environment_.value();
    if (!file) return;
    if (s_.renderer && EnvironmentPicture::isRadiance(*file) && EnvironmentPicture::applyRadiance(*file, *s_.renderer))
        return;
    if (environmentPicture_) {
        if (s_.renderer) EnvironmentPicture::applyPicture(*environmentPicture_, *s_.renderer);
    } else if (!environmentDecoding_) {
        s_.scope.keep(decodeEnvironment(environments_.begin(), *file));
    }
}

Task<> PreviewPushes::decodeEnvironment(LatestWork::Ticket ticket, std::filesystem::path file) {
    const PreviewState::CountedWork working = s_.pictureWorkBegins();
    environmentDecoding_ = true;
    auto decode = [file] { return EnvironmentPicture::decode(file); };
    auto decoded = co_await onWorker(s_.pushWorkers(), ticket.token, decode);
    if (!environments_.isCurrent(ticket)) co_return;
    environmentDecoding_ = false;
    // A picture that cannot be decoded leaves the environment as it was.
    if (!decoded) co_return;
    environmentPicture_ = std::move(decoded);
    if (!s_.renderer) co_return;
    EnvironmentPicture::applyPicture(*environmentPicture_, *s_.renderer);
    s_.renderCurrent();
}

void PreviewPushes::setScene(const std::optional<SceneOptions>& options) {
    const auto old = scene_.value();
    if (options == old) return;
    const bool packChanged = !old || !options || old->pack != options->pack;
    if (packChanged) {
        // A later scene outdates an open still running.
        scenePlayback_.reset();
        const LatestWork::Ticket ticket = scenes_.begin();
        if (options) s_.scope.keep(openScene(ticket, options->pack));
    }
    // With the same pack the open playback stays; renders read the new
    // brightness and main screen from the stored options.
    scene_ = options;
    if (s_.renderer) s_.renderer->setStyle(rendered(style_));
    s_.renderCurrent();
}

Task<> PreviewPushes::openScene(LatestWork::Ticket ticket, std::filesystem::path pack) {
    const PreviewState::CountedWork working = s_.pictureWorkBegins();
    co_await sleep(s_.clock(), ticket.token, 0);
    auto open = [pack]() -> Result<std::shared_ptr<ScenePlayback>, ExportError> {
        auto loaded = ScenePack::load(pack);
        if (!loaded) return fail(loaded.error());
        return ScenePlayback::open(*loaded);
    };
    auto opened = co_await onWorker(s_.pushWorkers(), ticket.token, open);
    if (!scenes_.isCurrent(ticket)) co_return;
    if (!opened) {
        s_.showFailure(PreviewFailure::Source::media, opened.error().description());
        co_return;
    }
    scenePlayback_ = *opened;
    if (s_.renderer) s_.renderer->setStyle(rendered(style_));
    s_.renderCurrent();
}

}  // namespace ostrel
