#pragma once
// The preview's frames: its renderer (made on a worker, with the lighter
// ones of the playing levels), the frame loop that draws on the services'
// render thread into pooled surfaces (one frame in flight, the changes of
// one turn drawn together on a later turn, a frame asked for while one draws
// drawn once it is done), the exact paused frame, and the still pictures of
// what it drew.
#include <QImage>
#include <QProperty>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "OstrelBindings/FrameRenderer.h"
#include "OstrelKit/export/ScenePlayback.h"
#include "OstrelKit/media/FrameSources.h"
#include "OstrelKit/media/SurfacePool.h"
#include "OstrelKit/platform/Scheduler.h"
#include "OstrelKit/platform/Tasks.h"
#include "OstrelKit/preview/HandedRenderer.h"
#include "OstrelKit/preview/PlaybackQuality.h"
#include "OstrelKit/preview/PreviewExtras.h"
#include "OstrelKit/preview/PreviewState.h"
#include "OstrelKit/project/SceneChoice.h"

namespace ostrel {

class PreviewFrames {
public:
    // What a frame draws with besides the recording and the extra devices.
    struct Look {
        std::shared_ptr<ScenePlayback> scene;  // its plates stand in for the background
        std::optional<SceneOptions> options;
        CropSettings crop;
        std::shared_ptr<LoopingFrameSource> backgroundVideo;
    };
    struct Hooks {
        // What the renderer for the state now is made from; none without media.
        std::function<std::optional<RenderSettings>()> settings;
        // A new renderer is in: every field is pushed to it.
        std::function<void(const RenderSettings&)> installed;
        std::function<Look()> look;
        // A drawn frame for the view.
        std::function<void(std::shared_ptr<Surface>)> present;
        // A frame of output time t is about to be drawn: what it shows goes
        // to the renderer first.
        std::function<void(double)> showing;
        // Ends once the pictures that frame shows are all handed to the renderer.
        std::function<Task<>(double)> pictures;
    };

    PreviewFrames(PreviewState& state, PreviewExtras& extras, Hooks hooks);
    PreviewFrames(const PreviewFrames&) = delete;
    PreviewFrames& operator=(const PreviewFrames&) = delete;

    void makePool();
    // Makes the renderer for the state now on a worker and installs it,
    // unless a later build started meanwhile; answers whether it installed
    // it. Throws what the services' renderer throws (RenderError,
    // InterfaceError) for a build still current, Cancelled once `token` is.
    Task<bool> buildRenderer(CancelToken token);
    // A rebuild for a new size or crop; the frame is drawn again once it
    // ends. `showsFailure`: a renderer that cannot be made shows as a
    // renderer failure (else the old one stays, silently).
    void remake(bool showsFailure);
    // Puts back the renderer the last one installed replaced, when that one
    // was made for `settings` (its look and motion aside: the caller pushes
    // every field to it again), draws nothing now and no build is under way;
    // the renderer in its place is kept instead. Answers whether it did. A
    // choice that goes back (an undo, a redo) then draws at once, instead of
    // after a new renderer and its first frame are made.
    bool reinstate(const RenderSettings& settings);
    // Sets the background of `settings` up on the renderer there is, when
    // nothing else that is made into a renderer differs (the look and motion
    // are pushed on their own) and no build is under way: the next frame
    // shows it, with no renderer to make. Answers whether it did. Throws the
    // renderer's RenderError for a picture that cannot be used.
    bool setUpBackground(const RenderSettings& settings);
    // Off: a replaced renderer goes at once and every rebuild makes its own
    // (as the preview did before it kept one; a benchmark compares the two).
    void keepReplaced(bool on);

    // Asks for a frame of the state now, drawn on a later turn of the loop
    // with whatever else that turn changes.
    void renderCurrent();
    // The same, drawn a step later still, after what the turn queued
    // meanwhile: the background and scene that go with a look reach the
    // preview a step after it, and a frame started before them would hold
    // the frame of the whole look back by its length.
    void renderAfterQueued();
    // Starts drawing the state now on the render thread, or, while a frame
    // draws, draws again once it is done.
    void drawNow();
    // Playback stopped: a frame drawn lighter while playing is drawn again in full.
    void stopped();
    // Out of sight, a stop draws nothing: the render thread is shared, and a
    // covered window's full frames would hold back those of the window in
    // front. Back in sight, the state now is drawn at once.
    void setSeen(bool seen);
    // While an export runs, the lighter renderers go and none is made;
    // those that went, or were asked for meanwhile, are made once it ends.
    void setExporting(bool on);
    // While playing, the recording is read on towards the next frame's time
    // as a frame draws (on by default; off reads each frame's picture only
    // when that frame starts, as benchmarks compare).
    void setReadAhead(bool on) { readAhead_ = on; }
    // Playing steps down the ladder no further than `level` (none: as far as
    // it must), so that looks timed against each other draw at one level.
    void holdPlayingLevel(std::optional<size_t> level);
    void cancelAsked() { drawAsked_.cancel(); }

    // ---- the recording's picture
    // Before a load: the old media's pictures, answers and the renderer kept
    // for it are dropped.
    void forgetInput();
    void holdInput(std::shared_ptr<Surface> input) { lastInput_ = std::move(input); }
    // The exact frame at the playhead, decoded on a worker while the one at
    // hand shows; a newer seek outdates it.
    void fetchPausedFrame();

    // ---- what was drawn
    // The size the frames are drawn at (the output's shape, at most 1280 a side).
    int width() const { return s_.width.value(); }
    int height() const { return s_.height.value(); }
    QBindable<int> bindableWidth() { return &s_.width; }
    QBindable<int> bindableHeight() { return &s_.height; }
    // The last rendered frame (premultiplied BGRA as the engine wrote it); null before the first.
    std::shared_ptr<Surface> lastOutput() const { return lastOutput_; }
    // The last rendered frame as a picture; a null image before the first.
    QImage lastFrameImage() const;
    // Writes the last rendered frame as a PNG file.
    Result<Ok, ExportError> writeSnapshot(const std::filesystem::path& file) const;
    uint64_t framesRendered() const { return framesRendered_; }
    // A frame's render time in milliseconds, averaged: each new frame weighs a tenth.
    double renderMs() const { return renderMs_; }
    // Whether a frame is being drawn now: the next one out began before this moment.
    bool isDrawing() const { return drawing_; }
    // Whether the latest paused fetch is still reading its picture.
    bool isFetchingPicture() const { return fetching_; }
    // Whether what playing draws with (the lighter renderers) is still being
    // made: until then a playing frame comes from the full renderer.
    bool isPreparingPlayback() const { return lightersBuilding_ > 0; }
    // Whether playing draws lighter than a still frame (or asked for the
    // lighter renderers to): the full renderer is too slow for the refresh.
    bool drawsReduced() const { return lightersAsked_ || quality_.level() > 0; }
    // Whether the last frame out is of every change asked for so far: none
    // asked since it began, no renderer being made and no picture work under
    // way. A change that can draw nothing (no renderer, no picture yet)
    // counts as drawn.
    bool showsCurrent() const;

private:
    // Draws from the recording's picture and the extra devices' (none for a
    // device away from the playhead); answers a failure's text.
    using FrameWork = std::function<std::optional<std::string>(const std::shared_ptr<Surface>& input,
                                                               const std::vector<std::shared_ptr<Surface>>& extras)>;
    // The recording's picture a frame draws from: the next one read where it
    // draws (from `cursor` at `itemTime`), else `held`.
    struct FrameInput {
        std::shared_ptr<FrameCursor> cursor;
        double itemTime = 0;
        std::shared_ptr<Surface> held;
        std::vector<PreviewExtraInput> extras;  // the shown tracks', in track order
        // An item time the cursor reads on to while the frame draws (the next
        // frame's picture, mostly decoded by then); none at or below itemTime.
        double readAhead = -1;
    };

    Task<> remakeRenderer(LatestWork::Ticket ticket, bool showsFailure);
    // Starts the frame of the changes counted up to `change`; false when none can be drawn now.
    bool beginFrame(uint64_t change);
    void forgetAhead();
    void letRetiredCursorGo();
    Task<> endRetired(std::shared_ptr<FrameCursor> cursor);
    // How far the frame about to draw reads ahead: well short of where the
    // next frame will be, as the last frames went (reading past it would
    // make the cursor open the recording again); none without three of them.
    double readAheadTime() const;
    void installRenderer(std::shared_ptr<HandedRenderer> renderer, const RenderSettings& settings);
    // Hands the renderer's lighter ones to a worker to end there: their
    // pipelines and pages go with them.
    void dropLighters();
    // The deepest level playing may draw: the renderer's lighter ones, as held.
    size_t deepestPlaying() const;
    // The lighter renderers of the playing levels below the full renderer's
    // and those it has, down to `through`, made on a worker and joined to
    // `renderer` while it is still the one.
    Task<> buildLighters(std::shared_ptr<HandedRenderer> renderer, size_t through);
    // As the lighter renderers join, on a machine slow enough for them: the
    // shaders of a paused close-up compiled off the preview's device
    // (PreviewServices::primeCloseUps).
    void primeCloseUps(const HandedRenderer& renderer);
    Task<> drawFrame(std::shared_ptr<HandedRenderer> renderer, FrameInput input, FrameWork work,
                     std::shared_ptr<Surface> output, uint64_t change, double t);
    FrameWork sceneFrameWork(double t, const Look& look, const std::shared_ptr<Surface>& output);
    Task<> showPausedFrame(LatestWork::Ticket ticket, double asked);
    // The lighter renderers let go of their frames' memory once the window
    // stands still, on the render thread after the frame drawing there and
    // after the view's paint of it.
    Task<> releaseFrameTargets(std::vector<std::shared_ptr<FrameRendererProtocol>> renderers);
    // The full renderer, and the lighter ones other than `drawing`, let go of
    // their own once a stretch of playing draws on a lighter one, on the
    // render thread between frames and only once their work on the GPU is
    // done: waiting for that (behind every other engine's work on a shared
    // device) held the next frames back by seconds.
    Task<> letIdleRenderersGo(std::shared_ptr<HandedRenderer> renderer, size_t drawing);
    // `idle` let go of their frames' memory on the render thread between
    // frames, `renderer`'s set-ups held meanwhile; false while any one's
    // work on the GPU still runs.
    Task<bool> releaseIdleBetweenFrames(HandedRenderer& renderer,
                                        std::vector<std::shared_ptr<FrameRendererProtocol>> idle);
    // While the window exports it stands still for minutes, its picture
    // drawn: the full renderer lets go of its frames' memory, which the
    // export needs, until a frame draws again with fresh pages.
    bool standsStill() const;
    Task<> restWhileExporting(std::shared_ptr<HandedRenderer> renderer);

    PreviewState& s_;
    PreviewExtras& extras_;
    Hooks hooks_;
    LatestWork rebuilds_{s_.scope};     // renderer rebuilds for a new size or crop
    Generation rendererBuilds_;         // only the latest renderer built is installed
    LatestWork pausedFetch_{s_.scope};  // only the latest paused fetch may show its frame
    bool fetching_ = false;

    uint64_t framesRendered_ = 0;
    uint64_t settledChange_ = 0;  // the changes a frame (or the lack of one) has answered
    double renderMs_ = 0;
    std::shared_ptr<Surface> lastOutput_;
    std::shared_ptr<Surface> lastInput_;
    std::shared_ptr<SurfacePool> outputPool_;
    TimerHandle drawAsked_;       // a frame asked for, drawn on a later turn
    bool drawWaits_ = false;      // and drawn a step later than asked
    bool drawing_ = false;        // a frame is being drawn on the render thread
    bool redrawWanted_ = false;   // asked for while it draws
    PlaybackQuality quality_;     // the level of frames drawn while playing
    std::optional<size_t> heldLevel_;  // the deepest playing may step to
    bool lightersAsked_ = false;  // for the renderer now
    bool budgetLighterAsked_ = false;  // and those of the budget's rungs
    int lightersBuilding_ = 0;    // builds of them under way
    bool exporting_ = false;
    bool lightersAfterExport_ = false;  // let go or wanted while exporting
    bool lightersDrew_ = false;   // since they last let go of their frames' memory
    // Stretches of playing (counted by stops, renderers put in and frames on
    // the full renderer), and the one in which the renderers not drawing let
    // go of their frames' memory.
    uint64_t stretch_ = 1;
    uint64_t idleLetGoIn_ = 0;
    bool idleLettingGo_ = false;
    uint64_t restingIn_ = 0;      // the stretch in which the full renderer rests for an export
    double drawStart_ = 0;        // when the frame in flight was started
    uint32_t drawSamples_ = 0;    // and its sub-frame limit
    size_t drawLevel_ = 0;        // and its level
    bool drawPlaying_ = false;    // drawn while the clocks ran
    bool shownReduced_ = false;   // the frame on screen is drawn lighter than a still one
    bool seen_ = true;            // anyone can see the window
    bool readAhead_ = true;
    // The picture read ahead while the last frame drew, from `aheadCursor_`:
    // what the cursor shows next unless it reads a newer one.
    std::shared_ptr<Surface> aheadInput_;
    std::shared_ptr<FrameCursor> aheadCursor_;
    // The playing cursor a frame still drew from as playing stopped (the
    // player has a fresh one): its decoder takes milliseconds to end, so it
    // ends on a worker once the next frame, the still one, is out.
    std::shared_ptr<FrameCursor> retiredCursor_;
    // The item times of the last two frames drawn while playing at one level
    // from one cursor (negative: none), which bound how far to read ahead.
    double playedAt_ = -1, playedBefore_ = -1;
    double stepBefore_ = -1;  // the step before the last, item time; -1 for none
    // The output size the renderer was made for: frames keep it until a
    // renderer for a new size is in.
    uint32_t rendererWidth_ = 0, rendererHeight_ = 0;
    RenderSettings rendererSettings_;  // what the renderer now was made from
    // The renderer the one now in replaced, and what it was made from.
    struct Replaced {
        std::shared_ptr<HandedRenderer> renderer;
        RenderSettings settings;
    };
    std::optional<Replaced> replaced_;
    bool keepReplaced_ = true;
    int buildsRunning_ = 0;  // renderers being made on a worker
};

}  // namespace ostrel
