#include "OstrelKit/export/Exporter.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <string>

#include "OstrelBindings/FrameRenderer.h"
#include "OstrelKit/export/ExportInputs.h"
#include "OstrelKit/export/MovieWriter.h"
#include "OstrelKit/export/PictureWriters.h"
#include "OstrelKit/export/StaleExports.h"
#include "OstrelKit/media/FFmpeg.h"
#include "OstrelKit/media/AudioMixBuilder.h"
#include "OstrelKit/platform/SafeFs.h"

namespace ostrel {

namespace {

std::string kindName(OutputKind kind) {
    switch (kind) {
        case OutputKind::mp4: return "a movie";
        case OutputKind::gif: return "a GIF";
        case OutputKind::png: return "a PNG picture";
    }
    return {};
}

}  // namespace

void Exporter::cancel() {
    std::lock_guard l(lock_);
    cancelled_ = true;
}

bool Exporter::isCancelled() const {
    std::lock_guard l(lock_);
    return cancelled_;
}

Result<ExportScene, ExportError> Exporter::load(const Footage& footage, const ExportOptions& options) {
    ExportScene scene;
    auto media = MediaInput::load(footage, options.stillDuration, options.edits);
    if (!media.ok()) return fail(media.error());
    scene.media = std::move(*media);

    std::shared_ptr<const VideoFrame> poster = scene.media.poster ? scene.media.poster : scene.media.picture;
    if (!poster) poster = VideoFrame::make(1, 1);
    auto background = BackgroundResolver::resolve(options.background, *poster);
    if (!background.ok()) return fail(ExportError::reader(background.error().description()));
    scene.background = *background;

    for (const auto& track : options.extraTracks) {
        if (track.hidden) continue;
        Footage one{{FootageClip{track.url, 0, 0}}};
        auto opened = MediaInput::load(one, track.duration, track.edits);
        if (!opened.ok()) {
            return fail(ExportError::deviceTrack("Couldn't read “" + track.url.filename().string() +
                                                 "”, the recording on device “" + track.name + "” (it was at " +
                                                 track.url.string() + "). Put it back, or hide or delete that device."));
        }
        scene.extraMedia.push_back({track, std::move(*opened)});
    }

    double length = scene.media.duration;
    for (const auto& extra : scene.extraMedia) length = std::max(length, extra.track.start + extra.track.duration);
    const double start = std::clamp(options.start, 0.0, length);
    const double end = std::min(options.end.value_or(length), length);
    if (!(start + 0.01 < end)) return fail(ExportError::reader("trim end must be after start"));
    scene.start = start;
    scene.seconds = end - start;
    if (options.maxSeconds && *options.maxSeconds < scene.seconds) scene.seconds = *options.maxSeconds;

    if (auto file = backgroundVideoFile(options.background)) {
        auto looping = LoopingFrameSource::open(*file);
        if (!looping.ok()) return fail(looping.error());
        scene.backgroundVideo = *looping;
    }
    if (options.style.deviceSize == DeviceSize::duo && options.outerVideo) {
        auto outer = OuterScreenSource::open(*options.outerVideo);
        if (outer.ok()) {
            scene.outerScreen = *outer;
        } else {
            scene.warnings.push_back("The outer screen's file “" + options.outerVideo->filename().string() +
                                     "” could not be opened, so the outer screen was left dark.");
        }
    }

    const CardSettings& cards = options.cards;
    scene.timing = CardTiming(std::max(scene.seconds, 0.0), cards.shows(CardKind::intro) ? cards.duration : 0,
                              cards.shows(CardKind::outro) ? cards.outroDuration : 0);

    if (options.scene) {
        bool censored = !options.censors.empty() ||
                        std::any_of(options.extraTracks.begin(), options.extraTracks.end(),
                                    [](const DeviceTrack& t) { return !t.censors.empty(); });
        if (censored) {
            return fail(ExportError::reader(
                "Blurred regions aren't drawn in a scene yet. Remove them, or take the recording out of the scene."));
        }
        auto pack = ScenePack::load(options.scene->pack);
        if (!pack.ok()) return fail(pack.error());
        auto playback = ScenePlayback::open(*pack);
        if (!playback.ok()) return fail(playback.error());
        scene.playback = *playback;
    }
    return scene;
}

Result<ExportStats, ExportError> Exporter::exportInput(const std::filesystem::path& input,
                                                       const std::filesystem::path& output,
                                                       const ExportOptions& options, ExportProgress progress) {
    Footage footage{{FootageClip{input, 0, 0}}};
    return exportFootage(footage, output, options, std::move(progress));
}

Result<ExportStats, ExportError> Exporter::exportFootage(const Footage& footage, const std::filesystem::path& output,
                                                         const ExportOptions& options, ExportProgress progress) {
    const OutputKind kind = options.kindFor(output);
    if (auto named = outputKind(output); options.kind && named && *named != *options.kind) {
        return fail(ExportError::writer("The file name " + output.filename().string() + " asks for " +
                                        kindName(*named) + ", but the export was asked to make " +
                                        kindName(*options.kind) + "."));
    }
    if (kind == OutputKind::mp4 && options.fps <= 0)
        return fail(ExportError::writer("The frame rate must be above 0."));
    if (kind == OutputKind::gif && options.gifWidth <= 0)
        return fail(ExportError::writer("The GIF width must be above 0."));
    if (auto apart = checkOutputIsNotInput(footage, options, output); !apart.ok()) return fail(apart.error());
    if (isCancelled()) return fail(ExportError::cancelled());

    auto loaded = load(footage, options);
    if (!loaded.ok()) return fail(loaded.error());

    ExportJob job;
    job.scene = std::move(*loaded);
    job.options = options;
    job.progress = std::move(progress);
    if (kind == OutputKind::mp4) {
        AudioMixBuilder::Request request;
        request.recording = job.scene.media.isStill() ? nullptr : job.scene.media.asset.get();
        request.start = job.scene.start;
        request.seconds = job.scene.seconds;
        request.settings = options.audio;
        request.includeRecording = true;
        request.lead = job.scene.timing.lead();
        request.tail = job.scene.timing.tail();
        auto mix = AudioMixBuilder::build(request);
        if (!mix.ok()) return fail(mix.error());
        job.audio = std::move(*mix);
    }

    // A folder beside the output, so the finished file is renamed into place,
    // never copied; removed with whatever it holds on every way out.
    auto staging = ExportStaging::beside(output);
    if (!staging)
        return fail(ExportError::writer("Couldn't make a temporary folder beside " + output.filename().string() + ": " +
                                        std::strerror(staging.error().code) + "."));
    job.output = staging->path() / output.filename();

    auto cancelled = [this] { return isCancelled(); };
    // The pictures' device, and its pipelines, go while the frames draw.
    const ExportUnderway underway;
    Result<ExportStats, ExportError> written = fail(ExportError::cancelled());
    try {
        switch (kind) {
            case OutputKind::mp4: written = writeMovie(job, cancelled); break;
            case OutputKind::gif: written = writeGIF(job, cancelled); break;
            case OutputKind::png: written = writePNG(job); break;
        }
    } catch (const RenderError& e) {
        // The engine's failures end the export like any other: typed, with the temporary files gone.
        return fail(ExportError::render(e.description()));
    } catch (const InterfaceError& e) {
        return fail(ExportError::render(e.what()));
    }
    if (!written.ok()) return written;
    if (isCancelled()) return fail(ExportError::cancelled());
    // An existing output is replaced in one step.
    if (auto placed = SafeFs::moveInto(job.output, output); !placed) {
        return fail(ExportError::writer("Couldn't put " + output.filename().string() + " in place: " +
                                        std::strerror(placed.error().code) + "."));
    }
    written->warnings = job.scene.warnings;
    return written;
}

}  // namespace ostrel
