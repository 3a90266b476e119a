#include "OstrelKit/export/RendererSetup.h"

#include <algorithm>
#include <cmath>

#include "OstrelKit/frames/Bezels.h"
#include "OstrelKit/overlay/CalloutRenderer.h"
#include "OstrelKit/overlay/CaptionRenderer.h"
#include "OstrelKit/overlay/TitleRenderer.h"
#include "OstrelKit/rendering/DeviceModels.h"
#include "OstrelKit/rendering/EnvironmentPicture.h"
#include "OstrelKit/rendering/SceneSetup.h"
#include "OstrelKit/timeline/CardLayers.h"
#include "OstrelKit/rendering/DeviceLayers.h"

namespace ostrel {

namespace {

constexpr float kScrollAspect = 0.46f;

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
    s.style = in.photographic ? SceneSetup::photographicStyle(options.style) : options.style;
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

SceneOverlays sceneOverlays(const SceneInputs& in, uint32_t width, uint32_t height,
                            const std::optional<SceneSetup::OverlaySpan>& during) {
    const ExportOptions& options = *in.options;
    const Size frame{double(width), double(height)};
    const CaptionTrack cues =
        during ? SceneSetup::cuesDuring(options.captions, in.start, in.timing.lead(), *during) : options.captions;
    auto captions = placed(CaptionRenderer::layers(cues, frame.width, frame.height, in.start), in.timing);
    auto made = SceneSetup::overlays(options.titles, captions, options.callouts, options.cards, in.timing, frame,
                                     SceneSetup::screen(options.crop, in.media->displayAspect), in.background,
                                     options.style.deviceX, during);
    return {std::move(made.layers), std::move(made.highlights)};
}

void pushScene(FrameRendererProtocol& renderer, const SceneInputs& in, uint32_t width, uint32_t height,
               const SceneOverlays* overlays) {
    const ExportOptions& options = *in.options;
    const CardTiming& timing = in.timing;
    const double lead = timing.lead();
    const double trimStart = in.start - lead;  // recording time at output time 0
    const double total = timing.total();
    const Size frame{double(width), double(height)};
    RendererMeasure measure;

    if (options.environment) EnvironmentPicture::apply(options.environment, renderer);

    renderer.setCameraMoves(SceneSetup::moves(options.cameraShots, false, lead));

    // The product ending under an outro card, measured on this renderer.
    bool tall = int64_t(height) > (6 * int64_t(width)) / 5;
    float deviceSide = options.style.deviceX;
    auto deviceMoves = SceneSetup::moves(options.cameraShots, true, lead);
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

    renderer.setTransitions(SceneSetup::transitions(options.edits, in.start, in.start + in.seconds, lead,
                                                    options.primaryVisibleEnd));
    renderer.setCensors(options.censors);
    const auto& p = options.primaryPlacement;
    renderer.setPrimaryPlacement(p.posX, p.posY, p.posZ, p.scale);

    auto shown = SceneSetup::visibleSpan(options.cards, timing, options.primaryVisibleEnd, in.start);
    renderer.setPrimaryVisibleStart(shown.start);
    renderer.setPrimaryVisibleEnd(shown.end);
    renderer.setRotationMarkers(SceneSetup::rotationMarkers(options.rotationMarkers, in.start, lead));
    renderer.setFoldMarkers(SceneSetup::foldMarkers(options.foldMarkers, in.start, lead));

    if (in.outerScreen) renderer.setOuterScreenInfo(in.outerScreen->displayAspect(), in.outerScreen->quarterTurns());

    if (in.extraMedia && !in.extraMedia->empty()) {
        std::vector<DeviceLayerConfig> devices;
        for (const auto& extra : *in.extraMedia) {
            auto trackMoves = SceneSetup::trackMoves(options.cameraShots, extra.track.id, lead);
            VideoInfo info{extra.media.displayAspect, extra.media.quarterTurns, extra.media.duration};
            devices.push_back(deviceLayerConfig(extra.track, info, trimStart, options.style, frameAspect, trackMoves,
                                                      extra.track.rowStart(options.extraTracks)));
        }
        renderer.setExtraDevices(devices);
    }

    // Overlays: titles, captions, callouts, then the cards; highlights first.
    std::optional<SceneOverlays> own;
    if (!overlays) overlays = &own.emplace(sceneOverlays(in, width, height));
    renderer.setHighlights(overlays->highlights);
    renderer.setOverlays(overlays->layers);
    SceneSetup::pushTouches(renderer, options.touches, in.start, lead);
}

}  // namespace ostrel
