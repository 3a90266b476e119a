#pragma once
// What the preview needs from the world around it, as small interfaces so
// that tests drive it with a stepped scheduler, scripted players and a
// renderer that logs its calls: the scheduler of the interface thread, the
// workers that open and decode media, the players of the recording and of
// the music mix, and the renderer maker.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "OstrelBindings/FrameRenderer.h"
#include "OstrelKit/media/FrameSources.h"
#include "OstrelKit/media/MediaInput.h"
#include "OstrelKit/media/SurfacePool.h"
#include "OstrelKit/platform/Scheduler.h"
#include "OstrelKit/platform/Tasks.h"
#include "OstrelKit/timeline/AudioMix.h"
#include "OstrelKit/timeline/AudioSettings.h"

namespace ostrel {

// The preview draws its frames at most this many pixels on the longer side.
inline constexpr int kPreviewLongestSide = 1280;

// A player's forward reads of its playing frames, apart from the player so
// that they run where the frame is drawn: used by one thread at a time, and
// it may outlive the player.
class FrameCursor {
public:
    virtual ~FrameCursor() = default;
    // What MoviePlayer::newFrame answers.
    virtual std::shared_ptr<Surface> newFrame(double itemTime) = 0;
    // The reads newFrame makes, for another thread; while it reads there,
    // newFrame is not called. None: frames come from newFrame alone.
    virtual std::shared_ptr<FrameCursor> frameCursor() { return nullptr; }
};

// Plays one item: the edited recording with its sound, or a music mix.
// Used on the interface thread only.
class MoviePlayer {
public:
    virtual ~MoviePlayer() = default;

    virtual bool hasItem() const = 0;
    virtual double currentTime() const = 0;  // seconds into the item
    virtual void play() = 0;                 // at the default rate
    virtual void pause() = 0;
    virtual float rate() const = 0;  // 0 while paused
    virtual void setDefaultRate(float rate) = 0;
    virtual void seek(double seconds) = 0;  // to the exact time
    virtual void setVolume(float volume) = 0;
    // The frame of `itemTime` when it is not the one handed out last; null
    // otherwise, and always for a sound-only item.
    virtual std::shared_ptr<Surface> newFrame(double itemTime) = 0;
    // The reads newFrame makes, for another thread; while it reads there,
    // newFrame is not called. None: frames come from newFrame alone.
    virtual std::shared_ptr<FrameCursor> frameCursor() { return nullptr; }
    // What reads the exact frame at a time, apart from playback: work that
    // owns all it reads, so it runs on a worker and may outlive the player.
    virtual std::function<SurfaceResult()> frameReader(double seconds) = 0;
    // Called on every display refresh: lets the player feed its sound and
    // notice the end of its item.
    virtual void pump() {}

    // Runs once each time the item plays to its end.
    std::function<void()> onEnd;
};

// What a movie player reads first, opened ahead on a worker: the blocking
// part of its first frame (the decoder opened, the frame read), handed to
// the player made after it on the interface thread.
struct PlayerStart {
    double at = 0;                          // item time the pictures start at
    std::unique_ptr<FrameSource> pictures;  // none: the player opens its own at its first frame
    std::shared_ptr<SurfacePool> pool;      // where the pictures' surfaces come from
};

// Makes the players and renderers of one preview.
class PreviewServices {
public:
    virtual ~PreviewServices() = default;
    // The media clock and timers of the interface thread.
    virtual Scheduler& scheduler() = 0;
    // Where footage, pictures, scene packs and the music mix are opened.
    virtual Workers& workers() = 0;
    // Where the preview's frames are drawn: one at a time per preview, each
    // frame's renderer used there while it draws.
    virtual Workers& renderThread() { return workers(); }
    // Where the work a pushed change waits on to be seen runs (its renderer,
    // background, scene or environment, the picture at a paused playhead,
    // a load's opening of its recording): never behind the filmstrips,
    // decodes and analyses queued before it.
    virtual Workers& pushWorkers() { return workers(); }
    // Opens what the player of `media` reads first from item time `at`
    // (decoders, the first frame); blocks. Runs on a worker. Empty where
    // the player needs nothing opened ahead.
    virtual PlayerStart startPlayer(const MediaInput& media, double at) {
        (void)media;
        return PlayerStart{at, nullptr, nullptr};
    }
    // The player of an opened recording (media.kind == video), taking over
    // `start` (from startPlayer for the same media, or empty).
    virtual std::unique_ptr<MoviePlayer> moviePlayer(const MediaInput& media, PlayerStart start) = 0;
    // The player of a built music mix.
    virtual std::unique_ptr<MoviePlayer> mixPlayer(const AudioMix& mix) = 0;
    // Throws RenderError when the engine cannot be set up. Runs on a worker;
    // the renderer is then set up and asked on the interface thread and
    // draws on the render thread. A query made while a frame draws reaches
    // it from the interface thread, so its calls must be safe from two
    // threads at once (an engine renderer's wait for each other).
    virtual std::unique_ptr<FrameRendererProtocol> renderer(const RenderSettings& settings) = 0;
    // A renderer for frames drawn while playing at fewer samples a pixel or
    // a smaller output (`settings` says which), as `renderer` is used; null
    // where playing keeps to the full renderer.
    virtual std::unique_ptr<FrameRendererProtocol> lighterRenderer(const RenderSettings& settings) {
        (void)settings;
        return nullptr;
    }
    // Draws one frame of a close-up in a camera move (its sub-frames and lens
    // blur) with a renderer made from `settings` and set up by `setUp`, off
    // the preview's device, and lets it go: a GPU that compiles its shaders at
    // their first draw and keeps them in its cache then has those of a paused
    // close-up ready for the preview's own. Runs on a worker.
    virtual void primeCloseUps(const RenderSettings& settings, const std::function<void(FrameRendererProtocol&)>& setUp,
                               const std::shared_ptr<Surface>& input, uint32_t maxSamples) {
        (void)settings;
        (void)setUp;
        (void)input;
        (void)maxSamples;
    }
    // Builds the music mix; blocks while it reads the sound files. Runs on a worker.
    virtual Result<std::optional<AudioMix>, ExportError> buildMix(const MediaInput& media, double start,
                                                                  double seconds, const AudioSettings& settings,
                                                                  double lead, double tail) = 0;
    // The preview has drawn all it was asked and stands still: the memory its
    // frames, decodes and renderers freed may go back to the system.
    virtual void settled() {}
    // A frame drawn while playing is shown: now and then, the memory the
    // frames before it freed may go back too.
    virtual void played() {}
};

}  // namespace ostrel
