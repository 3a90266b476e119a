// The preview's playback clock and its sound.
#include "OstrelKit/preview/PreviewPlayback.h"

#include <algorithm>
#include <utility>

namespace ostrel {

PreviewPlayback::PreviewPlayback(PreviewState& state, PreviewExtras& extras, Hooks hooks)
    : s_(state), extras_(extras), hooks_(std::move(hooks)) {}

void PreviewPlayback::setPlaybackRate(float rate) {
    if (rate == s_.playbackRate.value()) return;
    s_.playbackRate = rate;
    if (s_.isPlaying.value()) {
        pause();
        play();
    }
}

void PreviewPlayback::applyRate() {
    if (s_.player) s_.player->setDefaultRate(s_.playbackRate.value());
    if (musicPlayer_) musicPlayer_->setDefaultRate(s_.playbackRate.value());
    extras_.setRate(s_.playbackRate.value());
}

void PreviewPlayback::play() {
    if (!s_.media) return;
    s_.clocksHeld = false;
    applyRate();
    if (s_.time.value() >= s_.timeline().playEnd() - 0.05 || !s_.timeline().isPlayable(s_.time.value())) seek(s_.timeline().playStart());
    s_.isPlaying = true;
    if (presented_) {
        beginClocks();
        return;
    }
    // Nothing of this media on screen yet: the next refresh draws the frame
    // here, and however long that takes (a renderer's first draw), playback
    // starts from it once it shows, never part-way.
    s_.clocksWait = true;
    waitDrawn_ = false;
}

void PreviewPlayback::beginClocks() {
    s_.clocksWait = false;
    startClocks();
    extras_.syncPlayers(s_.time.value());
    syncMusic();
}

void PreviewPlayback::framePresented() {
    if (s_.clocksWait && waitDrawn_ && s_.isPlaying.value() && !s_.clocksHeld) beginClocks();
}

void PreviewPlayback::stopClocks() {
    if (s_.player) s_.player->pause();
    sceneClockStart_.reset();
    extras_.pausePlayers();
    if (musicPlayer_) musicPlayer_->pause();
}

void PreviewPlayback::pause() {
    stopClocks();
    s_.clocksWait = false;
    s_.clocksHeld = false;
    s_.isPlaying = false;
    hooks_.stopped();
}

void PreviewPlayback::hold(bool held) {
    if (held == s_.clocksHeld || (held && !s_.isPlaying.value())) return;
    s_.clocksHeld = held;
    if (held) {
        // Clocks that wait for a load's first frame have yet to move it off the playhead.
        if (s_.clocksWait) return;
        // The playhead stands where the clocks stop, not where the last refresh left it.
        if (sceneClockStart_) {
            s_.time = sceneClockOrigin_ + (s_.clock().now() - *sceneClockStart_) * double(s_.playbackRate.value());
        } else if (s_.player && s_.player->hasItem()) {
            s_.player->pause();
            s_.time = s_.player->currentTime();
        }
        stopClocks();
        // No frame begun before counts: the playhead ran on past them.
        hooks_.stopped();
        s_.renderCurrent();
    } else if (!s_.clocksWait || waitDrawn_) {
        beginClocks();
    }
}

void PreviewPlayback::startClocks() {
    const bool inContent = !s_.timeline().card(s_.time.value()).has_value();
    if (inContent && s_.primaryDuration.value() + 0.02 >= s_.duration.value() && s_.player) {
        sceneClockStart_.reset();
        s_.player->play();
        return;
    }
    sceneClockStart_ = s_.clock().now();
    sceneClockOrigin_ = s_.time.value();
    if (!s_.player) return;
    // The recording runs beside the scene clock while it still has frames.
    if (inContent && s_.time.value() < s_.primaryDuration.value() - 0.02)
        s_.player->play();
    else
        s_.player->pause();
}

void PreviewPlayback::seek(double t) {
    s_.time = std::max(std::min(t, s_.timeline().timelineEnd()), s_.timeline().timelineStart());
    if (s_.player) s_.player->seek(s_.timeline().videoTime(s_.time.value()));
    if (s_.clocksRun()) startClocks();
    waitDrawn_ = false;  // a held start shows the new place first
    extras_.syncPlayers(s_.time.value());
    if (!s_.isPlaying.value()) {
        s_.renderCurrent();
        hooks_.showPaused();
        extras_.fetchPausedFrames();
    } else if (s_.clocksHeld) {
        s_.renderCurrent();  // no refresh draws while held
    } else {
        ++s_.changes;  // the next refresh draws the new place: no frame before it counts as current
    }
    syncMusic();
}

void PreviewPlayback::tick() {
    if (!s_.media || !s_.isPlaying.value()) return;
    if (s_.clocksWait) {
        if (!waitDrawn_)
            hooks_.drawNow();  // not drawn yet (no renderer, a failed draw): again
        else if (!hooks_.viewWaits() && !s_.clocksHeld)
            beginClocks();  // the view went before it showed the frame
        return;
    }
    if (s_.clocksHeld) return;  // the held frame was asked for as the hold began
    if (s_.player) s_.player->pump();
    if (musicPlayer_) musicPlayer_->pump();
    if (!s_.isPlaying.value()) return;  // the end of the recording may have paused it
    if (!sceneClockStart_) {
        if (s_.player && s_.player->hasItem()) {
            s_.time = s_.player->currentTime();
            extras_.followPlayers();
        }
    } else {
        s_.time = sceneClockOrigin_ + (s_.clock().now() - *sceneClockStart_) * double(s_.playbackRate.value());
        if (!(s_.media && s_.media->isStill())) extras_.followPlayers();
    }
    const double tail = s_.timeline().outroTail();
    if (s_.timeline().introLead() > 0 && sceneClockStart_ && sceneClockOrigin_ < 0 && s_.time.value() >= 0) {
        seek(s_.trimStart.value() + s_.time.value());
    } else if (tail > 0 && !s_.timeline().card(s_.time.value()) && s_.time.value() >= s_.trimEnd.value()) {
        seek(s_.duration.value() + 0.001 + (s_.time.value() - s_.trimEnd.value()));
    } else if (s_.time.value() >= s_.timeline().playEnd()) {
        seek(s_.timeline().playStart());
    }
    hooks_.drawNow();  // once a refresh, with whatever this turn asked for
}

void PreviewPlayback::primaryDidEnd() {
    const CardTiming timing = s_.timeline().cardTiming();
    if (s_.isPlaying.value() && s_.trimEnd.value() > s_.primaryDuration.value() + 0.02) {
        // The scene goes on after the recording: the scene clock carries playback.
        if (!sceneClockStart_) {
            sceneClockStart_ = s_.clock().now();
            sceneClockOrigin_ = s_.time.value();
        }
        return;
    }
    if (s_.isPlaying.value() && timing.outro > 0 && timing.outro > std::min(0.5 * timing.content, 0.6) && !s_.timeline().card(s_.time.value())) {
        seek(s_.duration.value() + 0.001);
    } else if (timing.intro > 0 && timing.intro - 0.5 > 0) {
        seek(-(timing.intro - 0.5));
    } else {
        seek(s_.trimStart.value());
    }
}

// ---- sound


void PreviewPlayback::setAudio(const AudioSettings& settings) {
    const bool changed = !(settings == audio_);
    audio_ = settings;
    if (s_.player) s_.player->setVolume(settings.recordingVolume);
    if (changed) scheduleMusicRebuild(0.25);
}

void PreviewPlayback::scheduleMusicRebuild(double delay) {
    // A newer request outdates the pending one; a burst of changes builds once.
    s_.scope.keep(rebuildMusic(musicWork_.begin(), std::max(delay, 0.0)));
}

Task<> PreviewPlayback::rebuildMusic(LatestWork::Ticket ticket, double delay) {
    co_await sleep(s_.clock(), ticket.token, delay);
    if (musicPlayer_) musicPlayer_->pause();
    musicPlayer_.reset();
    if (audio_.allClips().empty() || !s_.media) co_return;
    const CardTiming timing = s_.timeline().cardTiming();
    auto build = [services = s_.services, media = *s_.media, start = s_.trimStart.value(),
                  seconds = std::max(s_.trimEnd.value() - s_.trimStart.value(), 0.1), audio = audio_, lead = timing.lead(),
                  tail = timing.tail()] { return services->buildMix(media, start, seconds, audio, lead, tail); };
    auto mix = co_await onWorker(s_.workers(), ticket.token, build);
    // A failed build leaves the preview without music and says nothing.
    if (!mix || !*mix || !musicWork_.isCurrent(ticket)) co_return;
    musicPlayer_ = s_.services->mixPlayer(**mix);
    musicPlayer_->setDefaultRate(s_.playbackRate.value());
    syncMusic();
}

void PreviewPlayback::syncMusic() {
    if (!musicPlayer_) return;
    musicPlayer_->seek(s_.timeline().outputTime(s_.time.value()));
    if (s_.clocksRun())
        musicPlayer_->play();
    else
        musicPlayer_->pause();
}


void PreviewPlayback::frameDrawn() {
    presented_ = true;
    if (s_.clocksWait) waitDrawn_ = true;
}

void PreviewPlayback::frameHanded() {
    if (s_.clocksWait && waitDrawn_ && !hooks_.viewWaits() && !s_.clocksHeld) beginClocks();  // no view to wait for
}

}  // namespace ostrel
