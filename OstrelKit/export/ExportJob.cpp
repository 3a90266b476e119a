#include "OstrelKit/export/ExportJob.h"

#include <algorithm>
#include <cmath>

namespace ostrel {

namespace {

uint64_t handleOf(const std::shared_ptr<Surface>& s) { return s ? s->handle() : 0; }

}  // namespace

SceneInputs ExportJob::sceneInputs() const {
    SceneInputs in;
    in.media = &scene.media;
    in.extraMedia = &scene.extraMedia;
    in.background = scene.background;
    in.start = scene.start;
    in.seconds = scene.seconds;
    in.timing = scene.timing;
    in.options = &options;
    in.photographic = scene.playback != nullptr;
    in.outerScreen = scene.outerScreen.get();
    return in;
}

std::unique_ptr<FrameRenderer> ExportJob::renderer(uint32_t width, uint32_t height, bool tenBit,
                                                  const SceneOverlays* overlays, bool shares) const {
    auto in = sceneInputs();
    RenderSettings settings = sceneRenderSettings(in, width, height, tenBit);
    settings.sharesDevice = shares;
    auto made = std::make_unique<FrameRenderer>(settings);
    pushScene(*made, in, width, height, overlays);
    return made;
}

SceneOverlays ExportJob::overlays(uint32_t width, uint32_t height,
                                  const std::optional<SceneSetup::OverlaySpan>& during) const {
    return sceneOverlays(sceneInputs(), width, height, during);
}

double ExportJob::videoTime(double t) const {
    const CardTiming& timing = scene.timing;
    if (!timing.hasCards()) return t;
    double v = timing.intro > 0 ? t - timing.lead() : t;
    return std::clamp(v, 0.0, std::max(scene.seconds - 1.0 / 120.0, 0.0));
}

Result<std::unique_ptr<FrameSource>, ExportError> ExportJob::mainSource(std::shared_ptr<SurfacePool> pool) const {
    double seconds = std::min(std::max(scene.media.duration - scene.start, 0.1), scene.seconds);
    return scene.media.makeSource(scene.start, seconds, std::move(pool));
}

Result<Ok, ExportError> ExportJob::draw(FrameRendererProtocol& renderer, double t, double frameDuration,
                                        const std::shared_ptr<Surface>& input,
                                        const std::vector<std::shared_ptr<Surface>>& extras, Surface& output) const {
    auto read = pictures(t, frameDuration, input, extras);
    if (!read.ok()) return fail(read.error());
    return render(renderer, *read, output);
}

Result<FramePictures, ExportError> ExportJob::pictures(double t, double frameDuration, std::shared_ptr<Surface> input,
                                                       std::vector<std::shared_ptr<Surface>> extras) const {
    FramePictures p;
    p.t = t;
    p.frameDuration = frameDuration;
    p.input = std::move(input);
    p.extras = std::move(extras);
    if (scene.playback) {
        auto frame = scene.playback->pictures(t);
        if (!frame.ok()) return fail(frame.error());
        p.scene = std::move(*frame);
        return p;
    }
    if (!p.input) return fail(ExportError::pixelBuffer("not IOSurface-backed"));
    if (scene.backgroundVideo) {
        auto frame = scene.backgroundVideo->frame(t);
        if (!frame.ok()) return fail(frame.error());
        p.background = *frame;
    }
    if (scene.outerScreen) {
        double at = scene.start + videoTime(t);
        if (options.edits) at = options.edits->sourceTime(at);
        at = std::max(at + options.outerVideoOffset, 0.0);
        auto frame = scene.outerScreen->frame(at);
        if (!frame.ok()) return fail(frame.error());
        p.outer = *frame;
    }
    return p;
}

Result<Ok, ExportError> ExportJob::render(FrameRendererProtocol& renderer, const FramePictures& p,
                                          Surface& output) const {
    if (scene.playback) {
        if (!p.scene) return fail(ExportError::pixelBuffer("not IOSurface-backed"));
        ScenePlayback::Source main{&scene.media, options.crop, p.input};
        std::vector<ScenePlayback::ExtraSource> extraSources;
        for (size_t i = 0; i < scene.extraMedia.size(); ++i) {
            const auto& extra = scene.extraMedia[i];
            extraSources.push_back(
                {&extra.track, {&extra.media, extra.track.crop, i < p.extras.size() ? p.extras[i] : nullptr}});
        }
        return scene.playback->draw(renderer, p.t, *p.scene, main, extraSources, options.scene, output);
    }
    if (!p.input) return fail(ExportError::pixelBuffer("not IOSurface-backed"));
    uint32_t samples = p.frameDuration > 0 ? mostSubFrames : 1;
    if (p.outer || !scene.extraMedia.empty()) {
        std::vector<uint64_t> extraSurfaces;
        extraSurfaces.reserve(p.extras.size());
        for (const auto& e : p.extras) extraSurfaces.push_back(handleOf(e));
        renderer.renderFrameMultiDuo(p.t, p.frameDuration, samples, p.input->handle(), handleOf(p.outer), extraSurfaces,
                                     handleOf(p.background), output.handle());
    } else {
        renderer.renderFrameWithBackground(p.t, p.frameDuration, samples, p.input->handle(), handleOf(p.background),
                                           output.handle());
    }
    return Ok{};
}

Result<std::unique_ptr<ExtraSources>, ExportError> ExtraSources::open(const std::vector<ExtraMedia>& extraMedia,
                                                                      double trimStart) {
    std::unique_ptr<ExtraSources> made(new ExtraSources);
    for (const auto& extra : extraMedia) {
        auto source = extra.media.makeSource(std::max(extra.track.sourceIn, 0.0), std::max(extra.track.duration, 0.1));
        if (!source.ok()) return fail(source.error());
        made->items_.push_back({extra.track, std::move(*source), trimStart});
    }
    return made;
}

Result<std::vector<std::shared_ptr<Surface>>, ExportError> ExtraSources::frames(double t) {
    std::vector<std::shared_ptr<Surface>> out;
    out.reserve(items_.size());
    for (auto& item : items_) {
        double c = t - (item.track.start - item.trimStart);
        double length = item.track.duration;
        if (c < -0.0001 || c > length + 0.0001 || !item.source) {
            out.push_back(nullptr);
            continue;
        }
        auto frame = item.source->frame(std::clamp(c, 0.0, std::max(length, 0.0)));
        if (!frame.ok()) return fail(frame.error());
        out.push_back(*frame);
    }
    return out;
}

void ExtraSources::finish() {
    for (auto& item : items_) {
        if (item.source) item.source->finish();
        item.source.reset();
    }
}

}  // namespace ostrel
