// The preview's renderer, its frame loop on the render thread and the
// still pictures of what it drew.
#include "OstrelKit/preview/PreviewFrames.h"

#include <QImage>

#include <algorithm>
#include <cmath>
#include <exception>
#include <system_error>
#include <thread>
#include <utility>

#include "OstrelBindings/InterfaceError.h"
#include "OstrelBindings/RenderError.h"
#include "OstrelBindings/Surface.h"
#include "OstrelKit/media/PictureFile.h"
#include "OstrelKit/platform/EndOnWorker.h"
#include "OstrelKit/rendering/DeviceModels.h"

namespace ostrel {

namespace {

constexpr double kFrameDuration = 1.0 / 60;
// The share of the last frame's step in item time read ahead for the next
// frame, and the longest step counted (frames that far apart are not smooth
// playing: a hitch, a slow first frame).
constexpr double kReadAheadShare = 0.5;
constexpr double kLongestReadAhead = 0.25;
// What a still frame lets go of (a decoder, the lighter renderers' pages)
// goes this long after the frame is handed to the view: sooner, it takes
// the cores from the view's paint of it.
constexpr double kAfterShown = 0.1;

// The lighter renderers of the levels the refresh's rule steps to.
constexpr size_t kRefreshLighters = PlaybackQuality::kDeepestByRefresh - PlaybackQuality::kDeepestOnFullRenderer;

// Halves away from zero, as the output sizes are specified.
int64_t roundHalfAway(double v) { return int64_t(std::round(v)); }

// An output side drawn at `scale` of its own, even and at least 2.
uint32_t lighterSize(uint32_t side, double scale) {
    if (scale >= 1) return side;
    return uint32_t(std::max<int64_t>(2, 2 * roundHalfAway(double(side) * scale / 2)));
}

}  // namespace

PreviewFrames::PreviewFrames(PreviewState& state, PreviewExtras& extras, Hooks hooks)
    : s_(state), extras_(extras), hooks_(std::move(hooks)) {
    makePool();
}

void PreviewFrames::makePool() {
    // Three buffers at least, so the one on screen is never drawn into.
    outputPool_ = std::make_shared<SurfacePool>(Surface::BGRA, SurfacePool::kMinimumKept);
}

void PreviewFrames::remake(bool showsFailure) { s_.scope.keep(remakeRenderer(rebuilds_.begin(), showsFailure)); }

void PreviewFrames::stopped() {
    forgetAhead();
    // The still frame draws into fresh pages, held until the next play.
    ++stretch_;
    if (!seen_) return;  // drawn once it is seen again
    // A frame drawn lighter while playing is drawn again in full, and a
    // change playing had yet to draw (a new renderer's first frame) is drawn.
    if (shownReduced_ || (!drawing_ && settledChange_ < s_.changes)) renderCurrent();
}

void PreviewFrames::setSeen(bool seen) {
    if (seen == seen_) return;
    seen_ = seen;
    if (seen) drawNow();
}

void PreviewFrames::setExporting(bool on) {
    if (on == exporting_) return;
    exporting_ = on;
    if (on) {
        if (s_.renderer && s_.renderer->lighters() > 0) {
            dropLighters();
            lightersAfterExport_ = true;
        }
        if (standsStill()) s_.scope.keep(restWhileExporting(s_.renderer));
        return;
    }
    if (!std::exchange(lightersAfterExport_, false) || !s_.renderer || lightersAsked_) return;
    lightersAsked_ = true;
    s_.scope.keep(buildLighters(s_.renderer, PlaybackQuality::kDeepestByRefresh));
}

void PreviewFrames::dropLighters() {
    std::vector<std::shared_ptr<FrameRendererProtocol>> lighters = s_.renderer->takeLighters();
    if (!lighters.empty()) s_.services->workers().post([held = std::move(lighters)]() mutable { held.clear(); });
    lightersAsked_ = false;
    budgetLighterAsked_ = false;
    quality_.setDeepest(deepestPlaying());
}

void PreviewFrames::forgetAhead() {
    aheadInput_.reset();
    aheadCursor_.reset();
    playedAt_ = playedBefore_ = -1;
}

void PreviewFrames::letRetiredCursorGo() {
    if (retiredCursor_) s_.scope.keep(endRetired(std::exchange(retiredCursor_, nullptr)));
}

Task<> PreviewFrames::endRetired(std::shared_ptr<FrameCursor> cursor) {
    co_await sleep(s_.clock(), s_.scope.token(), kAfterShown);
    s_.services->workers().post([held = std::move(cursor)]() mutable { held.reset(); });
}

void PreviewFrames::forgetInput() {
    forgetAhead();
    lastInput_.reset();
    pausedFetch_.cancel();  // answers for the old media are dropped
    fetching_ = false;
    replaced_.reset();
}

void PreviewFrames::keepReplaced(bool on) {
    keepReplaced_ = on;
    if (!on) replaced_.reset();
}

bool PreviewFrames::reinstate(const RenderSettings& settings) {
    if (!replaced_ || replaced_->renderer->drawing() || buildsRunning_ > 0) return false;
    // The look and motion are pushed again; the rest is made into the renderer.
    RenderSettings made = replaced_->settings;
    made.style = settings.style;
    made.preset = settings.preset;
    if (!(made == settings)) return false;
    rendererBuilds_.outdate();
    Replaced back = std::move(*replaced_);
    replaced_.reset();
    installRenderer(std::move(back.renderer), back.settings);
    return true;
}

bool PreviewFrames::setUpBackground(const RenderSettings& settings) {
    if (!s_.renderer || buildsRunning_ > 0) return false;
    RenderSettings made = rendererSettings_;
    made.background = settings.background;
    made.bgTop = settings.bgTop;
    made.bgBottom = settings.bgBottom;
    made.style = settings.style;
    made.preset = settings.preset;
    if (!(made == settings)) return false;
    s_.renderer->setBackground(settings.background, settings.bgTop, settings.bgBottom);
    rendererSettings_.background = settings.background;
    rendererSettings_.bgTop = settings.bgTop;
    rendererSettings_.bgBottom = settings.bgBottom;
    return true;
}

namespace {

// A renderer made on a worker, or what its making threw, kept for the
// interface thread to rethrow only if the build is still wanted.
struct MadeRenderer {
    std::unique_ptr<FrameRendererProtocol> renderer;
    std::exception_ptr failure;
};

// Wherever the renderer's last holder lets go, it ends on a worker.
std::shared_ptr<HandedRenderer> endedOnWorker(std::unique_ptr<FrameRendererProtocol> inner,
                                              std::shared_ptr<PreviewServices> services) {
    return std::shared_ptr<HandedRenderer>(new HandedRenderer(std::move(inner)), [services](HandedRenderer* r) {
        endOnWorker(services->workers(), std::unique_ptr<HandedRenderer>(r));
    });
}

}  // namespace

Task<bool> PreviewFrames::buildRenderer(CancelToken token) {
    const std::optional<RenderSettings> settings = hooks_.settings();
    if (!settings) co_return false;
    const Generation::Ticket build = rendererBuilds_.next();
    // Counted until the task ends, cancelled or not.
    struct Running {
        int& count;
        explicit Running(int& c) : count(++c) {}
        ~Running() { --count; }
    } running(buildsRunning_);
    // The engine's set-up (its device, pipelines and light map) takes a tenth
    // of a second and more: never on the interface thread.
    auto make = [services = s_.services, s = *settings] {
        MadeRenderer made;
        try {
            DeviceModels::configure();
            made.renderer = services->renderer(s);
        } catch (...) {
            made.failure = std::current_exception();  // rethrown below while the build is current
        }
        return made;
    };
    // A change waits to be seen on it: made on the lane of pushed changes.
    MadeRenderer made = co_await onWorker(s_.pushWorkers(), std::move(token), make);
    if (!rendererBuilds_.isCurrent(build)) co_return false;
    if (made.failure) std::rethrow_exception(made.failure);
    installRenderer(endedOnWorker(std::move(made.renderer), s_.services), *settings);
    co_return true;
}

Task<> PreviewFrames::remakeRenderer(LatestWork::Ticket ticket, bool showsFailure) {
    try {
        if (!co_await buildRenderer(ticket.token)) co_return;
    } catch (const RenderError& e) {
        if (showsFailure) s_.showFailure(PreviewFailure::Source::renderer, e.description());
    } catch (const InterfaceError& e) {
        if (showsFailure) s_.showFailure(PreviewFailure::Source::renderer, e.description());
    }
    renderCurrent();
}

void PreviewFrames::installRenderer(std::shared_ptr<HandedRenderer> renderer, const RenderSettings& settings) {
    if (keepReplaced_ && s_.renderer) {
        // Kept for an undo, whose still frame the full renderer draws: its
        // lighter ones go now, with their pipelines and pages (a window held
        // two more engines while it played), and playing after the undo makes
        // them again.
        dropLighters();
        replaced_ = Replaced{s_.renderer, rendererSettings_};
    }
    s_.renderer = std::move(renderer);
    ++stretch_;
    ++s_.changes;  // no frame of the renderer before counts as current: its maker asks for one
    // A renderer put back comes without lighter ones: playing asks for them again.
    lightersAsked_ = s_.renderer->lighters() > 0;
    budgetLighterAsked_ = s_.renderer->lighters() > kRefreshLighters;
    lightersDrew_ = lightersAsked_;
    quality_.setDeepest(deepestPlaying());
    rendererWidth_ = settings.width;
    rendererHeight_ = settings.height;
    rendererSettings_ = settings;
    hooks_.installed(settings);
}

Task<> PreviewFrames::buildLighters(std::shared_ptr<HandedRenderer> renderer, size_t through) {
    // Those of the budget's rungs are made while playing draws on the others.
    const size_t first = PlaybackQuality::kDeepestOnFullRenderer + 1 + renderer->lighters();
    const bool budget = first > PlaybackQuality::kDeepestByRefresh;
    std::optional<PreviewState::CountedWork> building;
    if (!budget) building.emplace(lightersBuilding_);
    std::optional<RenderSettings> settings = hooks_.settings();
    if (!settings || settings->width != rendererWidth_ || settings->height != rendererHeight_) co_return;
    // One renderer for each msaa and size of the levels below the full one,
    // without the occlusion passes (the devices' own triangles drawn a
    // second time for their depth are most of a small frame's cost) and
    // with the coarser lens blur (most of a close-up's) and screen, the
    // backdrop drawn only where the devices leave it. Only
    // playing draws with them; a frame that stands still is the full one's.
    std::vector<RenderSettings> wanted;
    for (size_t i = first; i <= through; ++i) {
        const PlaybackLevel& level = PlaybackQuality::kLevels[i];
        RenderSettings s = *settings;
        s.msaa = level.msaa;
        s.width = lighterSize(settings->width, level.scale);
        s.height = lighterSize(settings->height, level.scale);
        s.occlusion = false;
        s.lensBlurTaps = level.blurTaps;
        s.lensBlurHalfSize = level.halfSizeBlur;
        s.quickLensBlur = level.quickBlur;
        s.coarseScreen = level.coarseScreen;
        s.backdropBehindDevices = true;
        wanted.push_back(s);
    }
    // Each draws one frame of the scene as it stands before it joins: a
    // software renderer compiles its shaders at its first draws, which would
    // otherwise fall on the frames playing waits for.
    const std::shared_ptr<Surface> input = aheadInput_ ? aheadInput_ : lastInput_;
    auto make = [services = s_.services, wanted, setUp = renderer->setUpSoFar(), input,
                 t = s_.timeline().outputTime(s_.time.value())] {
        std::vector<std::shared_ptr<FrameRendererProtocol>> made;
        try {
            for (const RenderSettings& s : wanted) {
                auto r = services->lighterRenderer(s);
                if (!r) break;
                if (input) {
                    setUp(*r);
                    const std::unique_ptr<Surface> scratch = Surface::make(s.width, s.height);
                    r->renderFrameWithBackground(t, kFrameDuration, 1, input->handle(), 0, scratch->handle());
                }
                made.push_back(std::move(r));
            }
        } catch (const RenderError&) {  // playing keeps to the levels there are
        } catch (const InterfaceError&) {
        }
        return made;
    };
    std::vector<std::shared_ptr<FrameRendererProtocol>> made = co_await onWorker(s_.workers(), s_.scope.token(), make);
    // A renderer replaced meanwhile (a new size or look) takes none of them,
    // nor one whose window began to export: they are made again at its end
    // (the budget's rungs once playing misses it again).
    if (renderer != s_.renderer || renderer->lighters() != first - PlaybackQuality::kDeepestOnFullRenderer - 1) co_return;
    if (exporting_) {
        if (!made.empty()) s_.services->workers().post([held = std::move(made)]() mutable { held.clear(); });
        if (budget) {
            budgetLighterAsked_ = false;
        } else {
            lightersAsked_ = false;
            lightersAfterExport_ = true;
        }
        co_return;
    }
    for (auto& r : made) renderer->addLighter(std::move(r));
    quality_.setDeepest(deepestPlaying());
    if (!budget) primeCloseUps(*renderer);
}

void PreviewFrames::primeCloseUps(const HandedRenderer& renderer) {
    // The services prime each output once: lighter renderers made again (after an export) cost nothing more.
    s_.workers().post([services = s_.services, settings = rendererSettings_, setUp = renderer.setUpSoFar(),
                       input = aheadInput_ ? aheadInput_ : lastInput_] {
        services->primeCloseUps(settings, setUp, input, PlaybackQuality::kLevels[0].samples);
    });
}

size_t PreviewFrames::deepestPlaying() const {
    const size_t made = PlaybackQuality::kDeepestOnFullRenderer + (s_.renderer ? s_.renderer->lighters() : 0);
    return heldLevel_ ? std::min(made, *heldLevel_) : made;
}

void PreviewFrames::holdPlayingLevel(std::optional<size_t> level) {
    heldLevel_ = level;
    quality_.setDeepest(deepestPlaying());
}

double PreviewFrames::readAheadTime() const {
    // The shorter of the last two steps: after one slow frame (a hitch, a
    // reader opened again) the next comes at the usual pace, and a read past
    // it would send the reader back to open the recording once more, which
    // makes that frame slow too, and so on every other frame. With one step
    // alone (the first after playing starts, slow as the reader opens) the
    // pace is not known yet.
    if (!readAhead_ || stepBefore_ <= 0 || playedBefore_ < 0 || playedAt_ <= playedBefore_) return -1;
    const double step = std::min(playedAt_ - playedBefore_, stepBefore_);
    return playedAt_ + kReadAheadShare * std::min(step, kLongestReadAhead);
}

void PreviewFrames::renderCurrent() {
    ++s_.changes;
    if (drawAsked_.isValid()) return;  // this turn's frame is asked for already
    drawAsked_ = s_.clock().after(0, [this] {
        drawAsked_ = TimerHandle();
        if (drawWaits_) {
            drawWaits_ = false;
            renderCurrent();
            return;
        }
        drawNow();
    });
}

void PreviewFrames::renderAfterQueued() {
    drawWaits_ = true;
    renderCurrent();
}

namespace {

// Draws one frame on the render thread; the text of a failure, or none.
template <class F>
std::optional<std::string> drawCaught(F&& draw) {
    try {
        draw();
    } catch (const RenderError& e) {
        return e.description();
    } catch (const InterfaceError& e) {
        return e.description();
    }
    return std::nullopt;
}

}  // namespace

PreviewFrames::FrameWork PreviewFrames::sceneFrameWork(double t, const Look& look, const std::shared_ptr<Surface>& output) {
    // The scene's plate stands in for the background and the outer screen.
    // The render thread gets copies of what it reads: the controller may
    // load or change tracks while the frame draws.
    // The tracks in the order the extras' inputs() gives their pictures.
    struct Extra {
        DeviceTrack track;
        MediaInput media;
    };
    std::vector<Extra> shown;
    for (const PreviewExtras::Shown& e : extras_.shown()) shown.push_back({e.track, *e.media});
    return [renderer = s_.renderer->inner(), playback = look.scene, t, media = *s_.media, crop = look.crop,
            shown = std::move(shown), options = look.options,
            output](const std::shared_ptr<Surface>& input, const std::vector<std::shared_ptr<Surface>>& extras) {
        std::vector<ScenePlayback::ExtraSource> sources;
        for (size_t i = 0; i < shown.size(); ++i) {
            const Extra& e = shown[i];
            sources.push_back({&e.track, {&e.media, e.track.crop, i < extras.size() ? extras[i] : nullptr}});
        }
        const ScenePlayback::Source main{&media, crop, input};
        std::optional<std::string> failure;
        auto draw = [&] {
            const Result<Ok, ExportError> drawn = playback->draw(*renderer, t, main, sources, options, *output);
            if (!drawn) failure = drawn.error().description();
        };
        if (auto thrown = drawCaught(draw)) return thrown;
        return failure;
    };
}

bool PreviewFrames::showsCurrent() const {
    // Every ask for a frame counts a change, so a frame asked for, waiting
    // for its turn or for the one drawing now has yet to answer it; a frame
    // drawn while playing answers the changes it began with.
    return !fetching_ && buildsRunning_ == 0 && s_.pictureWork == 0 && settledChange_ >= s_.changes;
}

void PreviewFrames::drawNow() {
    drawAsked_.cancel();
    drawAsked_ = TimerHandle();
    drawWaits_ = false;
    if (drawing_) {
        redrawWanted_ = true;  // drawn with everything asked for once this frame is in
        return;
    }
    // Every change asked for until now is in the frame begun here; one that
    // cannot begin leaves nothing to wait for until the next change.
    const uint64_t change = s_.changes;
    if (!beginFrame(change)) settledChange_ = change;
}

bool PreviewFrames::beginFrame(uint64_t change) {
    if (!s_.renderer || !outputPool_) return false;
    // While playing, the recording's next picture is read where the frame
    // draws, never here (a player without a cursor reads it here).
    FrameInput input;
    if (s_.player && s_.player->hasItem() && s_.isPlaying.value()) {
        input.itemTime = s_.player->currentTime();
        input.cursor = s_.player->frameCursor();
        if (!input.cursor)
            if (auto frame = s_.player->newFrame(input.itemTime)) lastInput_ = std::move(frame);
    }
    if (!input.cursor || input.cursor != aheadCursor_) forgetAhead();
    // What the cursor read ahead is the picture it shows unless it reads a newer one.
    input.held = aheadInput_ ? aheadInput_ : lastInput_;
    if (!input.held && !input.cursor) return false;
    // The picture drawn before is drawn no more once this frame holds the
    // one read ahead: it goes now, not as the frame ends (8 MB at 1080p).
    if (aheadInput_) lastInput_ = aheadInput_;
    input.extras = extras_.inputs();
    drawPlaying_ = s_.clocksRun();
    // The scene's plates draw as they are.
    const Look look = hooks_.look();
    const size_t lastLevel = drawLevel_;
    // Paused while the exact picture for this time is read, the frame at hand
    // is drawn again as soon as it is in: drawn on one sub-frame, it leaves
    // the renderer to that exact frame sooner.
    if (look.scene && s_.media)
        drawLevel_ = 0;
    else if (drawPlaying_)
        drawLevel_ = quality_.level();
    else
        drawLevel_ = fetching_ ? PlaybackQuality::kDeepestOnFullRenderer : 0;
    const PlaybackLevel& level = PlaybackQuality::kLevels[drawLevel_];
    if (input.cursor) {
        if (drawLevel_ != lastLevel || input.itemTime <= playedAt_) playedAt_ = playedBefore_ = -1;
        stepBefore_ = playedBefore_ >= 0 && playedAt_ > playedBefore_ ? playedAt_ - playedBefore_ : -1;
        playedBefore_ = playedAt_;
        playedAt_ = input.itemTime;
        aheadCursor_ = input.cursor;
        // The full renderer's frames are slow enough that a read is a small
        // share of them: only the lighter ones read ahead.
        if (drawLevel_ > PlaybackQuality::kDeepestOnFullRenderer) input.readAhead = readAheadTime();
    }
    drawSamples_ = level.samples;
    const size_t drawer = drawLevel_ > PlaybackQuality::kDeepestOnFullRenderer
                              ? drawLevel_ - PlaybackQuality::kDeepestOnFullRenderer
                              : 0;
    if (drawer > 0) lightersDrew_ = true;
    // A frame on the full renderer takes its pages again (playing held at its
    // levels or stepped back up to them, a new cut's first frame): the next
    // lighter frame lets them go anew, even one queued before this frame.
    if (drawer == 0) ++stretch_;
    auto output = outputPool_->take(lighterSize(rendererWidth_, level.scale), lighterSize(rendererHeight_, level.scale));
    if (!output) return false;
    const double t = s_.timeline().outputTime(s_.time.value());
    if (hooks_.showing) hooks_.showing(t);
    drawStart_ = s_.clock().now();
    if (drawLevel_ == 0 && look.scene && s_.media) {
        s_.scope.keep(drawFrame(s_.renderer, std::move(input), sceneFrameWork(t, look, output), output, change, t));
        return true;
    }
    std::optional<std::string> outerFailure;
    std::shared_ptr<Surface> outer = extras_.outerSurface(outerFailure);
    if (outerFailure) {
        s_.showFailure(PreviewFailure::Source::render, *outerFailure);
        return false;
    }
    // The background movie's picture is decoded where the frame draws, as the
    // recording's is: a decode on this thread holds the interface.
    FrameWork work = [renderer = s_.renderer->drawer(drawer), t, samples = drawSamples_, outer = std::move(outer),
                      backgroundVideo = look.backgroundVideo, output](
                         const std::shared_ptr<Surface>& input,
                         const std::vector<std::shared_ptr<Surface>>& extras) -> std::optional<std::string> {
        std::shared_ptr<Surface> background;
        if (backgroundVideo) {
            auto frame = backgroundVideo->frame(t);
            if (!frame.ok()) return frame.error().description();
            background = *frame;
        }
        std::vector<uint64_t> extraSurfaces;
        extraSurfaces.reserve(extras.size());
        for (const auto& buffer : extras) extraSurfaces.push_back(buffer ? buffer->handle() : 0);
        const uint64_t backgroundSurface = background ? background->handle() : 0;
        return drawCaught([&] {
            if (!extras.empty() || outer)
                renderer->renderFrameMultiDuo(t, kFrameDuration, samples, input->handle(), outer ? outer->handle() : 0,
                                              extraSurfaces, backgroundSurface, output->handle());
            else
                renderer->renderFrameWithBackground(t, kFrameDuration, samples, input->handle(), backgroundSurface,
                                                    output->handle());
        });
    };
    s_.scope.keep(drawFrame(s_.renderer, std::move(input), std::move(work), std::move(output), change, t));
    return true;
}

namespace {

// What the render thread did with a frame: the picture it read, if a new
// one, and whether it drew (nothing to draw from: not).
struct PreviewDrawn {
    std::shared_ptr<Surface> read;
    std::vector<std::shared_ptr<Surface>> extrasRead;  // by FrameInput::extras
    std::shared_ptr<Surface> ahead;  // read ahead while it drew
    bool drew = false;
    std::optional<std::string> failure;
};

}  // namespace

Task<> PreviewFrames::drawFrame(std::shared_ptr<HandedRenderer> renderer, FrameInput input, FrameWork work,
                                std::shared_ptr<Surface> output, uint64_t change, double t) {
    drawing_ = true;
    const bool endsRetired = retiredCursor_ != nullptr;
    // Pictures still being drawn on the workers are waited for here, not on the render thread.
    if (hooks_.pictures) {
        Task<> handed = hooks_.pictures(t);
        co_await handed;
        drawStart_ = s_.clock().now();
    }
    renderer->beginDraw();
    PreviewDrawn drawn;
    {
        // In a block of its own: the closure's copy of the frame's pictures goes with the draw.
        auto job = [input, work = std::move(work)] {
            PreviewDrawn drawn;
            if (input.cursor) drawn.read = input.cursor->newFrame(input.itemTime);
            std::vector<std::shared_ptr<Surface>> extras;
            for (const PreviewExtraInput& e : input.extras) {
                drawn.extrasRead.push_back(e.cursor ? e.cursor->newFrame(e.itemTime) : nullptr);
                const std::shared_ptr<Surface>& read = drawn.extrasRead.back();
                extras.push_back(e.shown ? (read ? read : e.held) : nullptr);
            }
            const std::shared_ptr<Surface>& from = drawn.read ? drawn.read : input.held;
            if (!from) return drawn;
            drawn.drew = true;
            // The software renderer's own threads draw the frame: the next
            // picture is decoded meanwhile beside them, the cursor used by that
            // one thread until it is joined, on every way out (a draw that
            // throws included: the thread writes into `drawn`).
            std::jthread reader;
            if (input.cursor && input.readAhead > input.itemTime) {
                try {
                    reader = std::jthread([&drawn, cursor = input.cursor, at = input.readAhead] {
                        drawn.ahead = cursor->newFrame(at);
                    });
                } catch (const std::system_error&) {  // no thread to be had: nothing is read ahead
                }
            }
            {
                // What other work draws on the shared device waits for this frame.
                const WatchedFrame watched;
                drawn.failure = work(from, extras);
            }
            if (reader.joinable()) reader.join();
            return drawn;
        };
        drawn = co_await onWorker(s_.services->renderThread(), s_.scope.token(), job);
    }
    renderer->endDraw();
    drawing_ = false;
    // Drawn, failed or outdated by a renderer put in meanwhile (which asks
    // for a frame of its own): this frame answers the changes it began with.
    settledChange_ = std::max(settledChange_, change);
    // Kept while the same recording still plays: a load or a paused frame
    // may have replaced it meanwhile.
    const bool stillPlaying = s_.isPlaying.value() && s_.player && s_.player->frameCursor() == input.cursor;
    if (stillPlaying && input.cursor) {
        if (drawn.read) lastInput_ = drawn.read;
        else if (drawn.drew && input.held == aheadInput_ && aheadInput_) lastInput_ = aheadInput_;
        if (drawn.ahead) aheadInput_ = drawn.ahead;
        else if (input.held == aheadInput_) aheadInput_.reset();
    } else {
        forgetAhead();
        if (input.cursor && (!s_.player || s_.player->frameCursor() != input.cursor)) {
            letRetiredCursorGo();
            retiredCursor_ = input.cursor;
        }
    }
    extras_.keepRead(input.extras, drawn.extrasRead);
    const std::optional<std::string>& failure = drawn.failure;
    // A frame of a renderer replaced meanwhile (a new size or look) is not shown.
    if (renderer == s_.renderer && drawn.drew) {
        if (failure) {
            s_.showFailure(PreviewFailure::Source::render, *failure);
            shownReduced_ = false;  // not tried again: the next change draws
        } else {
            const double took = s_.clock().now() - drawStart_;
            if (drawPlaying_ && drawLevel_ == quality_.level()) quality_.drawn(took, kFrameDuration);
            // Down to one sub-frame and still slow, or a full frame so slow
            // that even that would overrun: playing wants the lighter
            // renderers, made as soon as that shows (before it plays, if it can).
            const double lightestOnFull = PlaybackQuality::kLevels[PlaybackQuality::kDeepestOnFullRenderer].cost;
            // A level held above the lighter ones wants none of them.
            const bool deeper = quality_.wantsDeeper() && quality_.deepest() >= PlaybackQuality::kDeepestOnFullRenderer;
            if (!lightersAsked_ && (deeper || (drawLevel_ == 0 && took * lightestOnFull > kFrameDuration))) {
                if (exporting_) {
                    lightersAfterExport_ = true;
                } else {
                    lightersAsked_ = true;
                    s_.scope.keep(buildLighters(s_.renderer, PlaybackQuality::kDeepestByRefresh));
                }
            } else if (deeper && !budgetLighterAsked_ && !exporting_ &&
                       quality_.deepest() == PlaybackQuality::kDeepestByRefresh &&
                       s_.renderer->lighters() == kRefreshLighters &&
                       (!heldLevel_ || *heldLevel_ > PlaybackQuality::kDeepestByRefresh)) {
                // The lightest missed the budget: the rungs below it, made only now.
                budgetLighterAsked_ = true;
                s_.scope.keep(buildLighters(s_.renderer, PlaybackQuality::kLevels.size() - 1));
            }
            ++framesRendered_;
            renderMs_ = 0.9 * renderMs_ + 0.1 * took * 1000;
            shownReduced_ = drawLevel_ > 0;
            lastOutput_ = std::move(output);
            hooks_.present(lastOutput_);
            // One that ends after a pause counts as played no more: a heap
            // trim it set off would run beside the still frame drawn next.
            if (drawPlaying_ && s_.clocksRun()) s_.services->played();
            if (drawPlaying_ && drawLevel_ > PlaybackQuality::kDeepestOnFullRenderer && idleLetGoIn_ != stretch_ &&
                !idleLettingGo_ && s_.isPlaying.value())
                s_.scope.keep(letIdleRenderersGo(renderer, drawLevel_ - PlaybackQuality::kDeepestOnFullRenderer));
        }
    }
    // This coroutine lives on until the scope next prunes, past the frame
    // begun below: it holds none of the recording's pictures meanwhile.
    input = FrameInput{};
    drawn = PreviewDrawn{};
    output.reset();
    // A frame that stands still is drawn in full, however it was drawn while
    // playing; while its exact picture is read, once that is in.
    if (shownReduced_ && !s_.clocksRun() && !fetching_ && seen_) redrawWanted_ = true;
    if (redrawWanted_) {
        redrawWanted_ = false;
        drawNow();
    } else if (!s_.isPlaying.value() && !shownReduced_ && showsCurrent()) {
        if (lightersDrew_ && s_.renderer) {
            lightersDrew_ = false;
            std::vector<std::shared_ptr<FrameRendererProtocol>> lighters;
            for (size_t i = 1; i <= s_.renderer->lighters(); ++i) lighters.push_back(s_.renderer->drawer(i));
            s_.scope.keep(releaseFrameTargets(std::move(lighters)));
        }
        if (exporting_ && s_.renderer) s_.scope.keep(restWhileExporting(s_.renderer));
        s_.services->settled();
    }
    // Past the frame begun above, if any: the still frame waits for no decoder's end.
    if (endsRetired || !drawing_) letRetiredCursorGo();
}

Task<> PreviewFrames::releaseFrameTargets(std::vector<std::shared_ptr<FrameRendererProtocol>> renderers) {
    co_await sleep(s_.clock(), s_.scope.token(), kAfterShown);
    if (s_.isPlaying.value()) co_return;  // drawing on them again
    auto release = [renderers = std::move(renderers)] {
        for (const auto& r : renderers) r->releaseFrameTargets();
    };
    co_await onWorker(s_.services->renderThread(), s_.scope.token(), release);
}

Task<bool> PreviewFrames::releaseIdleBetweenFrames(HandedRenderer& renderer,
                                                   std::vector<std::shared_ptr<FrameRendererProtocol>> idle) {
    // Set-ups wait for it as for a frame: the interface thread never waits on the engine.
    renderer.beginDraw();
    auto release = [idle = std::move(idle)] {
        bool all = true;
        for (const auto& r : idle) all = r->releaseIdleFrameTargets() && all;
        return all;
    };
    const bool letGo = co_await onWorker(s_.services->renderThread(), s_.scope.token(), release);
    renderer.endDraw();
    co_return letGo;
}

Task<> PreviewFrames::letIdleRenderersGo(std::shared_ptr<HandedRenderer> renderer, size_t drawing) {
    idleLettingGo_ = true;
    const uint64_t stretch = stretch_;
    // The full renderer and the lighter ones not drawn now: on a software
    // renderer playing steps down to the lightest and stays there, so the
    // 1280x720 one holds its 60 MB for nothing. Should playing step up to
    // one, its next frame takes fresh pages.
    std::vector<std::shared_ptr<FrameRendererProtocol>> idle{renderer->inner()};
    for (size_t i = 1; i <= renderer->lighters(); ++i)
        if (i != drawing) idle.push_back(renderer->drawer(i));
    const bool letGo = co_await releaseIdleBetweenFrames(*renderer, std::move(idle));
    idleLettingGo_ = false;
    // Its work still running: a later lighter frame asks again.
    if (letGo) idleLetGoIn_ = stretch;
}

bool PreviewFrames::standsStill() const {
    return s_.renderer && !drawing_ && !s_.isPlaying.value() && !shownReduced_ && showsCurrent();
}

Task<> PreviewFrames::restWhileExporting(std::shared_ptr<HandedRenderer> renderer) {
    if (restingIn_ == stretch_) co_return;
    restingIn_ = stretch_;
    const uint64_t stretch = stretch_;
    // A 4K export draws on the window's device, its frames keeping the
    // queue busy for seconds at a time: the pages go between two of them,
    // asked every half second for two minutes.
    constexpr double kAgain = 0.5;
    constexpr int kTries = 240;
    for (int i = 0; i < kTries; ++i) {
        co_await sleep(s_.clock(), s_.scope.token(), i == 0 ? kAfterShown : kAgain);
        if (!exporting_ || renderer != s_.renderer || stretch != stretch_ || !standsStill()) co_return;
        std::vector<std::shared_ptr<FrameRendererProtocol>> idle{renderer->inner()};
        if (co_await releaseIdleBetweenFrames(*renderer, std::move(idle))) co_return;
    }
}

QImage PreviewFrames::lastFrameImage() const {
    if (!lastOutput_) return {};
    const Surface& s = *lastOutput_;
    // BGRA bytes in memory are Qt's 32-bit ARGB on a little-endian machine.
    const QImage view(reinterpret_cast<const uchar*>(s.base()), int(s.width()), int(s.height()),
                      qsizetype(s.bytesPerRow()), QImage::Format_ARGB32_Premultiplied);
    return view.convertToFormat(QImage::Format_RGBA8888);  // a copy: the surface goes back to the pool
}

Result<Ok, ExportError> PreviewFrames::writeSnapshot(const std::filesystem::path& file) const {
    if (!lastOutput_) return fail(ExportError::pixelBuffer("no preview frame yet"));
    const QImage rgba = lastFrameImage();
    if (auto saved = PictureFile::save(rgba, file); !saved) return fail(ExportError::writer(saved.error().description));
    return Ok{};
}

void PreviewFrames::fetchPausedFrame() {
    if (!s_.media || s_.media->isStill() || !s_.player) return;
    const double asked = std::min(std::max(s_.primaryDuration.value() - 1.0 / 120, 0.0), s_.timeline().videoTime(s_.time.value()));
    fetching_ = true;
    s_.scope.keep(showPausedFrame(pausedFetch_.begin(), asked));
}

// The exact frame is decoded on a worker while the frame at hand shows; a
// newer seek cancels the read.
Task<> PreviewFrames::showPausedFrame(LatestWork::Ticket ticket, double asked) {
    co_await sleep(s_.clock(), ticket.token, 0);
    const auto ended = [&] {
        if (!pausedFetch_.isCurrent(ticket)) return;
        fetching_ = false;
        // The frame at hand, drawn lighter while this read, is drawn in full
        // (with the picture read, when there is one).
        if (shownReduced_ && !s_.clocksRun()) renderCurrent();
    };
    if (!pausedFetch_.isCurrent(ticket) || s_.isPlaying.value() || !s_.player) {
        ended();
        co_return;
    }
    auto read = s_.player->frameReader(asked);
    auto frame = co_await onWorker(s_.pushWorkers(), ticket.token, read);
    const bool current = pausedFetch_.isCurrent(ticket);
    ended();
    if (!current || s_.isPlaying.value() || !s_.player) co_return;
    if (!frame || !*frame) co_return;  // an unreadable frame keeps the one on screen
    lastInput_ = std::move(*frame);
    renderCurrent();
}

}  // namespace ostrel
