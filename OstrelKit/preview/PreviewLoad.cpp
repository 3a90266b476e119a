#include <algorithm>
#include <cmath>

#include "OstrelBindings/InterfaceError.h"
#include "OstrelBindings/RenderError.h"
#include "OstrelKit/media/PictureScaling.h"
#include "OstrelKit/preview/Preview.h"

namespace ostrel {

int PreviewController::filmstripCount(double duration) {
    const double n = std::isfinite(duration) ? std::clamp(duration * 2, 14.0, 60.0) : 14.0;
    return int(n);
}

std::vector<PreviewController::Picture> PreviewController::makeFilmstrip(const MediaInput& media,
                                                                         std::optional<int> count) {
    std::vector<Picture> strip;
    const int n = count.value_or(filmstripCount(media.duration));
    if (n <= 0) return strip;
    auto source = media.makeSource(0, media.duration);
    if (!source) return strip;
    for (int i = 0; i < n; ++i) {
        auto frame = (*source)->frame(media.duration * (i + 0.5) / n);
        if (!frame) continue;
        const Surface& s = **frame;
        auto picture = VideoFrame::make(int(s.width()), int(s.height()));
        if (!picture) continue;
        for (uint32_t y = 0; y < s.height(); ++y)
            std::copy_n(reinterpret_cast<const uint8_t*>(s.base() + y * s.bytesPerRow()), size_t(s.width()) * 4,
                        picture->row(int(y)));
        auto upright = turnedCounterclockwise(std::move(picture), (4 - media.quarterTurns % 4) % 4);
        if (auto small = scaledToFit(std::move(upright), 120, 120)) strip.push_back(std::move(small));
    }
    (*source)->finish();
    return strip;
}

bool PreviewController::load(const std::filesystem::path& file, const std::optional<EditList>& edits) {
    return load(Footage{{FootageClip{file, 0, 0}}}, edits);
}

bool PreviewController::load(const Footage& footage, const std::optional<EditList>& edits) {
    // The same clips again (a new cut of them) keep the playhead and the trim.
    bool reload = false;
    if (loadedFootage_ && loadedFootage_->clips.size() == footage.clips.size()) {
        reload = std::equal(footage.clips.begin(), footage.clips.end(), loadedFootage_->clips.begin(),
                            [](const FootageClip& a, const FootageClip& b) {
                                return a.url == b.url && a.sourceIn == b.sourceIn;
                            });
    }
    const double keepTime = reload && edits ? std::min(edits->duration(), time()) : time();
    const double oldStart = trimStart(), oldEnd = trimEnd(), oldDuration = duration();
    pause();
    error_ = std::nullopt;

    auto opened = MediaInput::load(footage, stillDuration, edits);
    if (!opened) {
        showFailure(PreviewFailure::Source::media, opened.error().description());
        return false;
    }
    loadedFootage_ = footage;
    edits_ = edits;
    media_ = std::move(*opened);
    const VideoFrame& poster = *media_->poster;
    const auto [c0, c1] = paletteColors(poster);

    auto resolved = BackgroundResolver::resolve(backgroundChoice_, poster);
    if (!resolved) {
        showFailure(PreviewFailure::Source::background, resolved.error().description());
        resolved = BackgroundResolver::resolve(BackgroundChoice::Gradient{c0, c1}, poster);
        if (!resolved) {
            showFailure(PreviewFailure::Source::background, resolved.error().description());
            return false;  // no background, so no renderer: nothing can play
        }
    }
    background_ = *resolved;
    poster_ = media_->poster;
    palette_ = std::vector<Rgb>{c0, c1};
    const NaturalSize size = media_->pixelSize();
    videoSize_ = Size{std::abs(size.width), std::abs(size.height)};
    if (!(videoSize().width > 0 && videoSize().height > 0)) {
        showFailure(PreviewFailure::Source::media, "the recording has no picture size");
        return false;
    }

    player_.reset();
    lastInput_.reset();
    pausedFetch_++;  // answers for the old media are dropped
    const uint64_t generation = ++loadGeneration_;
    if (media_->isStill()) {
        filmstrip_ = std::vector<Picture>{media_->picture};
        lastInput_ = makeSurface(*media_->picture);
        hasRecordingAudio_ = false;
    } else {
        if (!reload) filmstrip_ = std::vector<Picture>{};
        // The filmstrip arrives after the load, unless a newer load came first.
        const MediaInput forStrip = *media_;
        later(0, [this, forStrip, generation] {
            if (generation != loadGeneration_) return;
            filmstrip_ = makeFilmstrip(forStrip);
        });
        player_ = services_->moviePlayer(*media_);
        player_->onEnd = [this] { primaryDidEnd(); };
        hasRecordingAudio_ = media_->asset && media_->asset->hasSound();
        player_->setVolume(audio_.recordingVolume);
    }

    primaryDuration_ = media_->duration;
    double latest = 0;
    for (const DeviceTrack& track : extraTracks_)
        if (!track.hidden) latest = std::max(latest, track.start + track.duration);
    duration_ = std::max(primaryDuration(), latest);

    trimStart_ = 0;
    trimEnd_ = duration();
    if (reload) {
        const double s = std::min(oldStart, duration());
        const double e = oldEnd >= oldDuration - 0.01 ? duration() : std::min(oldEnd, duration());
        if (e - s > 0.1) {
            trimStart_ = s;
            trimEnd_ = e;
        }
    }

    time_ = 0;
    try {
        makeRenderer();
    } catch (const RenderError& e) {
        renderer_.reset();  // the old one was set up for the old media: nothing plays
        showFailure(PreviewFailure::Source::renderer, e.description());
        return false;
    } catch (const InterfaceError& e) {
        renderer_.reset();
        showFailure(PreviewFailure::Source::renderer, e.description());
        return false;
    }
    scheduleMusicRebuild(0);

    if (reload) {
        seek(keepTime);
    } else if (reduceMotion()) {
        pause();
        seek(std::min(trimStart() + settledTime(), trimEnd()));
    } else {
        play();
    }
    return true;
}

void PreviewController::primaryDidEnd() {
    const CardTiming timing = cardTiming();
    if (isPlaying() && trimEnd() > primaryDuration() + 0.02) {
        // The scene goes on after the recording: the scene clock carries playback.
        if (!sceneClockStart_) {
            sceneClockStart_ = clock().now();
            sceneClockOrigin_ = time();
        }
        return;
    }
    if (isPlaying() && timing.outro > 0 && timing.outro > std::min(0.5 * timing.content, 0.6) && !card(time())) {
        seek(duration() + 0.001);
    } else if (timing.intro > 0 && timing.intro - 0.5 > 0) {
        seek(-(timing.intro - 0.5));
    } else {
        seek(trimStart());
    }
}

void PreviewController::fetchPausedFrame() {
    if (!media_ || media_->isStill() || !player_) return;
    const uint64_t generation = ++pausedFetch_;
    const double asked = std::min(std::max(primaryDuration() - 1.0 / 120, 0.0), videoTime(time()));
    later(0, [this, generation, asked] {
        if (generation != pausedFetch_ || isPlaying() || !player_) return;
        auto frame = player_->frameAt(asked);
        if (!frame || !*frame) return;  // an unreadable frame keeps the one on screen
        lastInput_ = std::move(*frame);
        renderCurrent();
    });
}

}  // namespace ostrel
