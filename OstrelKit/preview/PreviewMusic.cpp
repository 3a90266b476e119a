#include <algorithm>

#include "OstrelKit/preview/Preview.h"

namespace ostrel {

void PreviewController::setAudio(const AudioSettings& settings) {
    const bool changed = !(settings == audio_);
    audio_ = settings;
    if (player_) player_->setVolume(settings.recordingVolume);
    if (changed) scheduleMusicRebuild(0.25);
}

void PreviewController::scheduleMusicRebuild(double delay) {
    // A newer request outdates the pending one; a burst of changes builds once.
    if (musicTimer_) clock().cancel(*musicTimer_);
    const uint64_t generation = ++musicGeneration_;
    musicTimer_ = later(std::max(delay, 0.0), [this, generation] { rebuildMusic(generation); });
}

void PreviewController::rebuildMusic(uint64_t generation) {
    if (generation != musicGeneration_) return;
    musicTimer_.reset();
    if (musicPlayer_) musicPlayer_->pause();
    musicPlayer_.reset();
    if (audio_.allClips().empty() || !media_) return;
    const CardTiming timing = cardTiming();
    auto mix = services_->buildMix(*media_, trimStart(), std::max(trimEnd() - trimStart(), 0.1), audio_,
                                   timing.lead(), timing.tail());
    // A failed build leaves the preview without music and says nothing.
    if (!mix || !*mix || generation != musicGeneration_) return;
    musicPlayer_ = services_->mixPlayer(**mix);
    musicPlayer_->setDefaultRate(playbackRate());
    syncMusic();
}

void PreviewController::syncMusic() {
    if (!musicPlayer_) return;
    musicPlayer_->seek(outputTime(time()));
    if (isPlaying())
        musicPlayer_->play();
    else
        musicPlayer_->pause();
}

}  // namespace ostrel
