#include "OstrelKit/export/SceneSetup.h"

#include <algorithm>
#include <cmath>

#include "OstrelKit/frames/Bezels.h"
#include "OstrelKit/overlay/CalloutRenderer.h"
#include "OstrelKit/overlay/CaptionRenderer.h"
#include "OstrelKit/overlay/TitleRenderer.h"
#include "OstrelKit/preview/DeviceModels.h"
#include "OstrelKit/timeline/CardLayers.h"

namespace ostrel {

namespace {

constexpr float kScrollAspect = 0.46f;

// Shots of one kind moved from content time to output time.
std::vector<CameraMove> moves(const ExportOptions& options, double lead, bool device) {
    std::vector<CameraMove> out;
    for (const auto& shot : options.cameraShots) {
        bool keep = device ? shot.movesMainDevice() : shot.target == ShotTarget::camera;
        if (!keep) continue;
        CameraShot moved = shot;
        moved.start += lead;
        out.push_back(moved.move());
    }
    return out;
}

void applyEnvironment(FrameRendererProtocol& renderer, const std::filesystem::path& file) {
    std::string ext = file.extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    if (ext == ".hdr") {
        renderer.setEnvironmentHdr(file.string());
        return;
    }
    auto picture = MediaInput::loadImage(file);
    if (!picture.ok()) return;  // the scene keeps its built-in light
    const VideoFrame& frame = **picture;
    std::vector<uint8_t> rgba(size_t(frame.width()) * size_t(frame.height()) * 4);
    for (int y = 0; y < frame.height(); ++y) {
        const uint8_t* src = frame.row(y);
        uint8_t* dst = rgba.data() + size_t(y) * size_t(frame.width()) * 4;
        for (int x = 0; x < frame.width(); ++x) {
            dst[4 * x + 0] = src[4 * x + 2];
            dst[4 * x + 1] = src[4 * x + 1];
            dst[4 * x + 2] = src[4 * x + 0];
            dst[4 * x + 3] = src[4 * x + 3];
        }
    }
    renderer.setEnvironmentImage(uint32_t(frame.width()), uint32_t(frame.height()), rgba);
}

}  // namespace

std::optional<ScreenScroll> screenScroll(const MediaInput& media, const Style& style) {
    if (!style.scrollScreen || !media.isStill() || !(media.duration > 2)) return std::nullopt;
    float f = media.displayAspect / kScrollAspect;
    if (!(f < 0.9f)) return std::nullopt;
    ScreenScroll s;
    s.cropH = f;
    s.travel = 1 - f;
    s.start = float(std::min(0.15 * media.duration, 1.0));
    s.duration = float(std::max(media.duration - 2 * double(s.start), 0.8));
    return s;
}

RenderSettings sceneRenderSettings(const SceneInputs& in, uint32_t width, uint32_t height, bool tenBit) {
    const MediaInput& media = *in.media;
    const ExportOptions& options = *in.options;
    DeviceModels::configure();

    RenderSettings s = defaultRenderSettings(width, height, media.displayAspect);
    s.inputQuarterTurns = media.quarterTurns;
    auto r = options.crop.rect();
    s.cropX = r[0];
    s.cropY = r[1];
    s.cropW = r[2];
    s.cropH = r[3];
    s.screenAspect = media.displayAspect * r[2] / r[3];
    s.preset = options.motion;
    s.background = in.background.kind;
    s.bgTop = in.background.top;
    s.bgBottom = in.background.bottom;
    // A user's frame picture named by the look must reach the engine first.
    Bezels::prepare(options.style.deviceModel, Bezels::folder());
    s.style = options.style;
    if (in.photographic) {
        s.style.lensBlur = 0;
        s.style.bloom = 0;
        s.style.vignette = 0;
    }
    s.style.motionDelay = float(in.timing.lead());
    s.style.bgLoop = float(in.timing.total());
    s.style.scrollTravel = 0;
    if (auto scroll = screenScroll(media, options.style)) {
        s.cropX = 0;
        s.cropY = 0;
        s.cropW = 1;
        s.cropH = scroll->cropH;
        s.screenAspect = kScrollAspect;
        s.style.scrollTravel = scroll->travel;
        s.style.scrollStart = scroll->start;
        s.style.scrollDuration = scroll->duration;
    }
    s.tenBit = tenBit;
    return s;
}

void pushScene(FrameRendererProtocol& renderer, const SceneInputs& in, uint32_t width, uint32_t height) {
    const MediaInput& media = *in.media;
    const ExportOptions& options = *in.options;
    const CardTiming& timing = in.timing;
    const double lead = timing.lead();
    const double trimStart = in.start - lead;  // recording time at output time 0
    const double total = timing.total();
    const Size frame{double(width), double(height)};
    RendererMeasure measure;

    if (options.environment) applyEnvironment(renderer, *options.environment);

    renderer.setCameraMoves(moves(options, lead, false));

    // The product ending under an outro card, measured on this renderer.
    bool tall = int64_t(height) > (6 * int64_t(width)) / 5;
    float deviceSide = options.style.deviceX;
    auto deviceMoves = moves(options, lead, true);
    float frameAspect = float(width) / float(std::max<uint32_t>(height, 1));
    auto top = [&](const CameraShot& candidate) -> std::optional<float> {
        CameraShot moved = candidate;
        moved.start += lead;
        auto list = deviceMoves;
        list.push_back(moved.move());
        renderer.setDeviceMoves(list);
        auto outline = renderer.deviceOutlines({total - 0.05}, frameAspect);
        auto extent = CardSettings::bodyExtent(outline);
        if (!extent) return std::nullopt;
        return extent->top;
    };
    auto standing = options.cards.productStanding(timing, tall, deviceSide, top, measure);
    auto ending = options.cards.productEnding(timing, tall, deviceSide, standing, frame, measure);
    if (ending) {
        CameraShot moved = *ending;
        moved.start += lead;
        deviceMoves.push_back(moved.move());
    }
    renderer.setDeviceMoves(deviceMoves);

    std::vector<Transition> transitions;
    if (options.edits) transitions = options.edits->deviceTransitions(in.start, in.start + in.seconds, lead);
    if (auto v = options.primaryVisibleEnd; v && in.start < *v && *v < in.start + in.seconds - 0.01) {
        transitions.push_back(Transition{lead + (*v - in.start), TransitionKind::slide, 1.2});
    }
    renderer.setTransitions(transitions);
    renderer.setCensors(options.censors);
    const auto& p = options.primaryPlacement;
    renderer.setPrimaryPlacement(p.posX, p.posY, p.posZ, p.scale);

    std::optional<double> visibleEnd;
    if (options.primaryVisibleEnd) visibleEnd = *options.primaryVisibleEnd - trimStart;
    auto shown = CardTiming::deviceShown(options.cards, timing, visibleEnd);
    renderer.setPrimaryVisibleStart(shown.start);
    renderer.setPrimaryVisibleEnd(shown.end);

    std::vector<RotationMarker> rotations;
    for (const auto& m : options.rotationMarkers) rotations.push_back(m.marker(trimStart));
    renderer.setRotationMarkers(rotations);
    std::vector<FoldMarker> folds;
    for (const auto& m : options.foldMarkers) folds.push_back(m.marker(trimStart));
    renderer.setFoldMarkers(folds);

    if (in.outerScreen) renderer.setOuterScreenInfo(in.outerScreen->displayAspect(), in.outerScreen->quarterTurns());

    if (in.extraMedia && !in.extraMedia->empty()) {
        std::vector<DeviceLayerConfig> devices;
        for (const auto& extra : *in.extraMedia) {
            std::vector<CameraMove> trackMoves;
            for (const auto& shot : options.cameraShots) {
                if (!shot.moves(extra.track.id)) continue;
                CameraShot moved = shot;
                moved.start += lead;
                trackMoves.push_back(moved.move());
            }
            VideoInfo info{extra.media.displayAspect, extra.media.quarterTurns, extra.media.duration};
            devices.push_back(extra.track.layerConfig(info, trimStart, options.style, frameAspect, trackMoves,
                                                      extra.track.rowStart(options.extraTracks)));
        }
        renderer.setExtraDevices(devices);
    }

    // Overlays: titles, captions, callouts, then the cards.
    std::vector<OverlayLayer> layers = TitleRenderer::titleLayers(options.titles, frame, lead);
    auto captions = CaptionRenderer::layers(options.captions, frame.width, frame.height, in.start);
    auto placedCaptions = placed(captions, timing);
    layers.insert(layers.end(), placedCaptions.begin(), placedCaptions.end());
    auto r = options.crop.rect();
    Rect screen{r[0], r[1], r[2], r[3]};
    double screenAspect = double(media.displayAspect) * r[2] / r[3];
    auto callouts =
        CalloutRenderer::layers(options.callouts, frame, lead, screen, screenAspect, uint32_t(layers.size()));
    layers.insert(layers.end(), callouts.begin(), callouts.end());
    CardColors colors = options.cards.colors.value_or(CardColors{in.background.top, in.background.bottom});
    if (timing.intro > 0) {
        auto intro = TitleRenderer::card(options.cards, CardKind::intro, colors, frame, 0, timing.intro, false, 0);
        layers.insert(layers.end(), intro.begin(), intro.end());
    }
    if (timing.outro > 0) {
        auto outro = TitleRenderer::card(options.cards, CardKind::outro, colors, frame, timing.outroStart(), total,
                                         true, options.style.deviceX);
        layers.insert(layers.end(), outro.begin(), outro.end());
    }
    renderer.setHighlights(CalloutRenderer::highlights(options.callouts, lead, screen, screenAspect));
    renderer.setOverlays(layers);

    renderer.setTouches(options.touches.tracks, trimStart, options.touches.indicatorRadius);
    if (options.touches.pointer) {
        renderer.setPointer(options.touches.pointer->path, options.touches.pointer->drawnHeight());
    } else {
        renderer.setPointer(std::nullopt, 0);
    }
}

}  // namespace ostrel
