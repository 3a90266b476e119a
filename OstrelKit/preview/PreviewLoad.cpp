#include <algorithm>
#include <cmath>

#include "OstrelBindings/InterfaceError.h"
#include "OstrelBindings/RenderError.h"
#include "OstrelKit/media/FootageAsset.h"
#include "OstrelKit/media/StripPictures.h"
#include "OstrelKit/platform/NumText.h"
#include "OstrelKit/preview/Preview.h"

namespace ostrel {

int previewFilmstripCount(double duration) {
    const double n = std::isfinite(duration) ? std::clamp(duration * 2, 14.0, 60.0) : 14.0;
    return int(n);
}

std::vector<PreviewPicture> previewFilmstrip(const MediaInput& media, std::optional<int> count) {
    constexpr int kEdge = 120;  // a filmstrip picture's longer side at most
    return stripPictures(media, count.value_or(previewFilmstripCount(media.duration)), kEdge, kEdge);
}

namespace {

// What a load opens on a worker: the media, the background for it, and
// the player's first pictures.
struct OpenedFootage {
    Result<MediaInput, ExportError> media;
    std::pair<Rgb, Rgb> palette;
    std::optional<std::string> backgroundFailure;  // the chosen background could not be made
    std::optional<Result<ResolvedBackground, BackgroundError>> background;  // the choice's, else the palette's
    PlayerStart playerStart;
    bool missing = false;  // the media failed because a file of it is not there

    static OpenedFootage open(PreviewServices& services, const Footage& footage, double stillDuration,
                              const std::optional<EditList>& edits, const BackgroundChoice& choice) {
        OpenedFootage opened{MediaInput::load(footage, stillDuration, edits), {}, {}, {}, {}, false};
        if (!opened.media) {
            std::error_code ec;
            for (const FootageClip& clip : footage.clips)
                if (!std::filesystem::exists(clip.url, ec)) opened.missing = true;
            return opened;
        }
        // A fresh load plays from the start; a reload that keeps a later
        // playhead opens its own pictures there.
        if (!opened.media->isStill()) opened.playerStart = services.startPlayer(*opened.media, 0);
        const VideoFrame& poster = *opened.media->poster;
        opened.palette = paletteColors(poster);
        auto resolved = BackgroundResolver::resolve(choice, poster);
        if (!resolved) {
            opened.backgroundFailure = resolved.error().description();
            const auto [c0, c1] = opened.palette;
            resolved = BackgroundResolver::resolve(BackgroundChoice::Gradient{c0, c1}, poster);
        }
        opened.background.emplace(std::move(resolved));
        return opened;
    }
};

}  // namespace

Task<bool> PreviewController::load(std::filesystem::path file, std::optional<EditList> edits) {
    return load(Footage{{FootageClip{std::move(file), 0, 0}}}, std::move(edits));
}

namespace {

bool sameClips(const Footage& a, const Footage& b) {
    return std::equal(a.clips.begin(), a.clips.end(), b.clips.begin(), b.clips.end(),
                      [](const FootageClip& x, const FootageClip& y) { return x.url == y.url && x.sourceIn == y.sourceIn; });
}

// What a new cut opens on a worker: the recording cut anew, its first
// pictures, and the background made from its poster.
struct Recut {
    Result<MediaInput, ExportError> media;
    PlayerStart playerStart;
    std::optional<Result<ResolvedBackground, BackgroundError>> background;
};

}  // namespace

void PreviewController::takeLengths(std::optional<Trim> kept) {
    s_.primaryDuration = s_.media->duration;
    double latest = 0;
    for (const DeviceTrack& track : extras_.tracks())
        if (!track.hidden) latest = std::max(latest, track.start + track.duration);
    s_.duration = std::max(s_.primaryDuration.value(), latest);
    s_.trimStart = 0;
    s_.trimEnd = duration();
    if (!kept) return;
    // A trim that ran to the end runs to the new end.
    const double s = std::min(kept->start, duration());
    const double e = kept->end >= kept->duration - 0.01 ? duration() : std::min(kept->end, duration());
    if (e - s > 0.1) {
        s_.trimStart = s;
        s_.trimEnd = e;
    }
}

bool PreviewController::isRecut(const Footage& footage) const {
    // The same recording opened: only the cut differs.
    return loadedFootage_ && joinsTheSame(*loadedFootage_, footage) && s_.media && !s_.media->isStill() &&
           s_.renderer && s_.player;
}

Task<bool> PreviewController::recut(LatestWork::Ticket ticket, std::optional<EditList> edits) {
    const PreviewState::CountedWork working = s_.pictureWorkBegins();
    const BackgroundChoice choice = pushes_.backgroundChoice();
    auto open = [services = s_.services, media = *s_.media, edits, choice] {
        Recut r{media.recut(edits), {}, {}};
        if (!r.media) return r;
        r.playerStart = services->startPlayer(*r.media, 0);
        r.background.emplace(BackgroundResolver::resolve(choice, *r.media->poster));
        return r;
    };
    // On the lane of pushed changes: an edit waits to be seen on it.
    Recut made = co_await onWorker(s_.pushWorkers(), ticket.token, open);
    if (!loads_.isCurrent(ticket)) throw Cancelled{};
    const std::filesystem::path first = loadedFootage_->clips.front().url;
    if (!made.media) {
        s_.showFailure({PreviewFailure::Source::media, made.media.error().description(),
                        PreviewFailure::Refusal::unreadable, first, 0});
        co_return false;
    }
    const bool wasPlaying = isPlaying();
    const double keepTime = edits ? std::min(edits->duration(), time()) : time();
    const double oldStart = trimStart(), oldEnd = trimEnd(), oldDuration = duration();
    if (wasPlaying) playback_.pause();
    s_.edits = edits;
    s_.media = std::move(*made.media);
    poster_ = s_.media->poster;

    s_.player.reset();
    frames_.forgetInput();
    playback_.forgetPresented();  // the next play waits for this cut's first frame
    s_.scope.keep(buildFilmstrip(filmstrips_.begin(), *s_.media));
    s_.player = s_.services->moviePlayer(*s_.media, std::move(made.playerStart));
    s_.player->onEnd = [this] { playback_.primaryDidEnd(); };
    s_.player->setVolume(playback_.audio().recordingVolume);
    takeLengths(Trim{oldStart, oldEnd, oldDuration});
    pushes_.setEdits(s_.edits);
    if (made.background && *made.background) pushes_.setRecutBackground(**made.background, s_.media->poster);
    playback_.scheduleMusicRebuild(0);
    playback_.seek(keepTime);
    if (wasPlaying) playback_.play();
    co_return true;
}

Task<bool> PreviewController::loadCut(Footage footage, std::optional<EditList> edits) {
    if (!isRecut(footage)) co_return co_await load(std::move(footage), std::move(edits));
    co_return co_await recut(loads_.begin(), std::move(edits));
}

Task<bool> PreviewController::load(Footage footage, std::optional<EditList> edits) {
    const LatestWork::Ticket ticket = loads_.begin();
    const PreviewState::CountedWork working = s_.pictureWorkBegins();
    playback_.pause();
    s_.error = std::nullopt;
    const BackgroundChoice choice = pushes_.backgroundChoice();
    auto open = [services = s_.services, footage, edits, still = stillDuration, choice] {
        return OpenedFootage::open(*services, footage, still, edits, choice);
    };
    // On the lane of pushed changes: the window shows nothing of its
    // recording until this is done, so it never waits behind the filmstrips
    // and decodes every other window has queued.
    OpenedFootage opened = co_await onWorker(s_.pushWorkers(), ticket.token, open);
    if (!loads_.isCurrent(ticket)) throw Cancelled{};
    const std::filesystem::path first = footage.clips.empty() ? std::filesystem::path() : footage.clips.front().url;
    using Refusal = PreviewFailure::Refusal;
    if (!opened.media) {
        s_.showFailure({PreviewFailure::Source::media, opened.media.error().description(),
                     opened.missing ? Refusal::missing : Refusal::unreadable, first, 0});
        co_return false;
    }
    if (!opened.media->isStill() && !(opened.media->duration >= kShortestRecording)) {
        // It would loop before anything of the scene moved, the device never in sight.
        s_.showFailure({PreviewFailure::Source::media,
                     "the recording is too short to play (" + NumText::general(opened.media->duration, 2) +
                         " s; it needs at least " + NumText::general(kShortestRecording) + " s)",
                     Refusal::tooShort, first, opened.media->duration});
        co_return false;
    }

    // Read now, not when the load began: the user may have moved them meanwhile.
    // The same clips again (a new cut of them) keep the playhead and the trim.
    const bool reload = loadedFootage_ && sameClips(*loadedFootage_, footage);
    const double keepTime = reload && edits ? std::min(edits->duration(), time()) : time();
    const double oldStart = trimStart(), oldEnd = trimEnd(), oldDuration = duration();
    if (isPlaying()) playback_.pause();

    loadedFootage_ = footage;
    s_.edits = edits;
    s_.media = std::move(*opened.media);
    const auto [c0, c1] = opened.palette;

    if (opened.backgroundFailure) s_.showFailure(PreviewFailure::Source::background, *opened.backgroundFailure);
    if (!*opened.background) {
        s_.showFailure(PreviewFailure::Source::background, opened.background->error().description());
        co_return false;  // no background, so no renderer: nothing can play
    }
    // Of the choice the load opened with; one chosen since is made again below.
    pushes_.setLoadedBackground(**opened.background,
                                pushes_.backgroundChoice() == choice ? s_.media->poster : nullptr);
    poster_ = s_.media->poster;
    palette_ = std::vector<Rgb>{c0, c1};
    const NaturalSize size = s_.media->pixelSize();
    videoSize_ = Size{std::abs(size.width), std::abs(size.height)};
    if (!(videoSize().width > 0 && videoSize().height > 0)) {
        s_.showFailure({PreviewFailure::Source::media, "the recording has no picture size", Refusal::noPictureSize,
                     first, 0});
        co_return false;
    }

    s_.player.reset();
    frames_.forgetInput();
    playback_.forgetPresented();  // the next play waits for this media's first frame
    if (s_.media->isStill()) {
        filmstrips_.cancel();
        filmstrip_ = std::vector<Picture>{s_.media->picture};
        frames_.holdInput(makeSurface(*s_.media->picture));
        hasRecordingAudio_ = false;
    } else {
        if (!reload) filmstrip_ = std::vector<Picture>{};
        // The filmstrip arrives after the load, unless a newer load came first.
        s_.scope.keep(buildFilmstrip(filmstrips_.begin(), *s_.media));
        s_.player = s_.services->moviePlayer(*s_.media, std::move(opened.playerStart));
        s_.player->onEnd = [this] { playback_.primaryDidEnd(); };
        hasRecordingAudio_ = s_.media->asset && s_.media->asset->hasSound();
        s_.player->setVolume(playback_.audio().recordingVolume);
    }

    takeLengths(reload ? std::optional(Trim{oldStart, oldEnd, oldDuration}) : std::nullopt);

    s_.time = 0;
    // The old renderer was set up for the old media: nothing draws until the new one is in.
    s_.renderer.reset();
    try {
        co_await frames_.buildRenderer(ticket.token);  // a rebuild started meanwhile installs its own
    } catch (const RenderError& e) {
        s_.showFailure(PreviewFailure::Source::renderer, e.description());
        co_return false;
    } catch (const InterfaceError& e) {
        s_.showFailure(PreviewFailure::Source::renderer, e.description());
        co_return false;
    }
    if (!loads_.isCurrent(ticket)) throw Cancelled{};
    playback_.scheduleMusicRebuild(0);
    // The background was chosen anew while the media opened: made again for this poster.
    if (!(pushes_.backgroundChoice() == choice)) pushes_.setBackground(pushes_.backgroundChoice());

    if (reload) {
        playback_.seek(keepTime);
    } else if (reduceMotion()) {
        playback_.pause();
        playback_.seek(std::min(trimStart() + pushes_.settledTime(), trimEnd()));
    } else {
        playback_.play();
    }
    co_return true;
}

Task<> PreviewController::buildFilmstrip(LatestWork::Ticket ticket, MediaInput media) {
    co_await sleep(s_.clock(), ticket.token, 0);
    auto build = [media = std::move(media)] { return previewFilmstrip(media); };
    auto strip = co_await onWorker(s_.workers(), ticket.token, build);
    if (filmstrips_.isCurrent(ticket)) filmstrip_ = std::move(strip);
}

}  // namespace ostrel
