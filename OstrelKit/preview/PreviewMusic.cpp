#include <algorithm>

#include "OstrelKit/preview/Preview.h"

namespace ostrel {

void PreviewController::setAudio(const AudioSettings& settings) {
    const bool changed = !(settings == audio_);
    audio_ = settings;
    if (s_.player) s_.player->setVolume(settings.recordingVolume);
    if (changed) scheduleMusicRebuild(0.25);
}

void PreviewController::scheduleMusicRebuild(double delay) {
    // A newer request outdates the pending one; a burst of changes builds once.
    s_.scope.keep(rebuildMusic(musicWork_.begin(), std::max(delay, 0.0)));
}

Task<> PreviewController::rebuildMusic(LatestWork::Ticket ticket, double delay) {
    co_await sleep(clock(), ticket.token, delay);
    if (musicPlayer_) musicPlayer_->pause();
    musicPlayer_.reset();
    if (audio_.allClips().empty() || !s_.media) co_return;
    const CardTiming timing = cardTiming();
    auto build = [services = s_.services, media = *s_.media, start = trimStart(),
                  seconds = std::max(trimEnd() - trimStart(), 0.1), audio = audio_, lead = timing.lead(),
                  tail = timing.tail()] { return services->buildMix(media, start, seconds, audio, lead, tail); };
    auto mix = co_await onWorker(workers(), ticket.token, build);
    // A failed build leaves the preview without music and says nothing.
    if (!mix || !*mix || !musicWork_.isCurrent(ticket)) co_return;
    musicPlayer_ = s_.services->mixPlayer(**mix);
    musicPlayer_->setDefaultRate(playbackRate());
    syncMusic();
}

void PreviewController::syncMusic() {
    if (!musicPlayer_) return;
    musicPlayer_->seek(outputTime(time()));
    if (clocksRun())
        musicPlayer_->play();
    else
        musicPlayer_->pause();
}

}  // namespace ostrel
