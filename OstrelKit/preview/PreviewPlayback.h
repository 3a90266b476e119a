#pragma once
// The preview's playback clock and its sound: the playhead carried by the
// recording's player or by the scene clock (cards, pictures, a scene longer
// than the recording), the hold for the first frame of a load, the rate, and
// the music mix built on a worker and kept at the playhead.
#include <functional>
#include <memory>
#include <optional>

#include "OstrelKit/platform/Tasks.h"
#include "OstrelKit/preview/PreviewExtras.h"
#include "OstrelKit/preview/PreviewPorts.h"
#include "OstrelKit/preview/PreviewState.h"
#include "OstrelKit/timeline/AudioSettings.h"

namespace ostrel {

class PreviewPlayback {
public:
    struct Hooks {
        std::function<void()> showPaused;     // stopped at a new place: its exact frames are fetched
        std::function<void()> drawNow;        // once a refresh, with whatever the turn asked for
        std::function<void()> stopped;        // playback paused: a lighter frame is drawn again in full
        std::function<bool()> viewWaits;      // a view shows the frames and says when it has
    };

    PreviewPlayback(PreviewState& state, PreviewExtras& extras, Hooks hooks);
    PreviewPlayback(const PreviewPlayback&) = delete;
    PreviewPlayback& operator=(const PreviewPlayback&) = delete;

    void play();
    void pause();
    void togglePlay() { s_.isPlaying.value() ? pause() : play(); }
    void seek(double t);
    // Held, a playing preview stands at its playhead and still plays: its
    // clocks stop, the frame of that moment is drawn in full, and let go they
    // run on from there. A pause or a play lets go of it.
    void hold(bool held);
    bool isHeld() const { return s_.clocksHeld; }
    // A new rate while playing restarts playback at once.
    void setPlaybackRate(float rate);
    // One step of the frame loop, run on every display refresh.
    void tick();
    // The view put the frame it was handed last on screen.
    void framePresented();
    // A frame was drawn and handed on (before the view has it).
    void frameDrawn();
    // Then handed to the view, if there is one: without, the held clocks start.
    void frameHanded();
    // Before the first frame of a newly loaded recording.
    void forgetPresented() { presented_ = false; }
    // The recording's player reached its end.
    void primaryDidEnd();
    // Whether the playhead runs on the scene clock (cards, pictures, a scene
    // longer than the recording) rather than on the player's.
    bool onSceneClock() const { return sceneClockStart_.has_value(); }
    // Playing, with the clocks held until the first frame is on screen.
    bool waitsForFirstFrame() const { return s_.clocksWait; }
    float playbackRate() const { return s_.playbackRate.value(); }

    // ---- sound
    void setAudio(const AudioSettings& settings);
    const AudioSettings& audio() const { return audio_; }
    // A newer request outdates the pending one; a burst of changes builds once.
    void scheduleMusicRebuild(double delay);
    bool isMusicPlaying() const { return musicPlayer_ && musicPlayer_->rate() > 0; }
    bool hasMusicPlayer() const { return musicPlayer_ != nullptr; }

private:
    void startClocks();
    // Stops the playhead's, the extra devices' and the music's clocks where they are.
    void stopClocks();
    // Starts the clocks of the playhead, the extra devices and the music.
    void beginClocks();
    void applyRate();
    Task<> rebuildMusic(LatestWork::Ticket ticket, double delay);
    void syncMusic();

    PreviewState& s_;
    PreviewExtras& extras_;
    Hooks hooks_;
    LatestWork musicWork_{s_.scope};
    bool presented_ = false;   // a frame of the loaded media was drawn
    bool waitDrawn_ = false;   // the frame the clocks wait for is drawn and with the view
    std::optional<double> sceneClockStart_;
    double sceneClockOrigin_ = 0;
    std::unique_ptr<MoviePlayer> musicPlayer_;
    AudioSettings audio_;
};

}  // namespace ostrel
