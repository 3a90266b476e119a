#pragma once
// What the preview needs from the world around it, as small interfaces so
// that tests drive it with a stepped clock, scripted players and a renderer
// that logs its calls: the clock and timers of the interface thread, the
// players of the recording and of the music mix, and the renderer maker.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "OstrelBindings/FrameRenderer.h"
#include "OstrelKit/media/FrameSources.h"
#include "OstrelKit/media/MediaInput.h"
#include "OstrelKit/timeline/AudioMix.h"
#include "OstrelKit/timeline/AudioSettings.h"

namespace ostrel {

// The host's media clock and one-shot timers, both on the interface thread.
class PreviewClock {
public:
    virtual ~PreviewClock() = default;
    virtual double now() const = 0;  // seconds, never going back
    // Runs `fn` once, `seconds` from now (0: on the next turn); returns an id for cancel.
    virtual uint64_t after(double seconds, std::function<void()> fn) = 0;
    // A timer that has run or was cancelled before is ignored.
    virtual void cancel(uint64_t id) = 0;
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
    // The exact frame at a time, read apart from playback.
    virtual SurfaceResult frameAt(double seconds) = 0;
    // Called on every display refresh: lets the player feed its sound and
    // notice the end of its item.
    virtual void pump() {}

    // Runs once each time the item plays to its end.
    std::function<void()> onEnd;
};

// Makes the players and renderers of one preview.
class PreviewServices {
public:
    virtual ~PreviewServices() = default;
    virtual PreviewClock& clock() = 0;
    // The player of an opened recording (media.kind == video).
    virtual std::unique_ptr<MoviePlayer> moviePlayer(const MediaInput& media) = 0;
    // The player of a built music mix.
    virtual std::unique_ptr<MoviePlayer> mixPlayer(const AudioMix& mix) = 0;
    // Throws RenderError when the engine cannot be set up.
    virtual std::unique_ptr<FrameRendererProtocol> renderer(const RenderSettings& settings) = 0;
    // Builds the music mix; may block while it reads the sound files.
    virtual Result<std::optional<AudioMix>, ExportError> buildMix(const MediaInput& media, double start,
                                                                  double seconds, const AudioSettings& settings,
                                                                  double lead, double tail) = 0;
};

}  // namespace ostrel
