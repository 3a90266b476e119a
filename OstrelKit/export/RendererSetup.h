#pragma once
// A project's whole scene put into a renderer: the settings a renderer is
// built from, then every push (moves, product ending, transitions, blurs,
// placement, markers, outer screen, extra devices, overlays, touches,
// pointer). Times reach the engine in output time: content time + lead,
// recording time - (start - lead). Holds no state of its own.
#include <cstdint>
#include <optional>
#include <vector>

#include "OstrelBindings/FrameRenderer.h"
#include "OstrelBindings/RenderSettings.h"
#include "OstrelKit/project/ExportOptions.h"
#include "OstrelKit/media/FrameSources.h"
#include "OstrelKit/media/MediaInput.h"
#include "OstrelKit/rendering/BackgroundResolver.h"
#include "OstrelKit/rendering/SceneSetup.h"
#include "OstrelKit/timeline/CardTiming.h"
#include "OstrelKit/timeline/DeviceTrack.h"

namespace ostrel {

// An extra device that is shown, with its opened recording.
struct ExtraMedia {
    DeviceTrack track;
    MediaInput media;
};

// Everything the scene is made of; the pointers must outlive the call.
struct SceneInputs {
    const MediaInput* media = nullptr;
    const std::vector<ExtraMedia>* extraMedia = nullptr;
    ResolvedBackground background;
    double start = 0;    // the span's start in the (edited) recording
    double seconds = 0;  // the span's length
    CardTiming timing;
    const ExportOptions* options = nullptr;
    bool photographic = false;                    // drawn through a photographic scene
    const OuterScreenSource* outerScreen = nullptr;
};

// The settings of a renderer of width x height for the scene.
RenderSettings sceneRenderSettings(const SceneInputs& in, uint32_t width, uint32_t height, bool tenBit);

// The scene's overlay layers at width x height, their pictures drawn
// (titles, captions, callouts, cards) and the highlights they bring: made
// once for an export and given to each of its renderers.
struct SceneOverlays {
    std::vector<OverlayLayer> layers;
    std::vector<ScreenHighlight> highlights;
};
// With `during`, only the items that show in those output times are drawn.
SceneOverlays sceneOverlays(const SceneInputs& in, uint32_t width, uint32_t height,
                            const std::optional<SceneSetup::OverlaySpan>& during = std::nullopt);

// Pushes the whole scene into a renderer made with those settings, with the
// overlays given, else with its own.
void pushScene(FrameRendererProtocol& renderer, const SceneInputs& in, uint32_t width, uint32_t height,
               const SceneOverlays* overlays = nullptr);

// A still picture taller than the screen shows its top and scrolls down it.
struct ScreenScroll {
    float cropH = 1;      // the part of the picture's height on screen
    float travel = 0;
    float start = 0;      // seconds
    float duration = 0;   // seconds
    bool operator==(const ScreenScroll&) const = default;
};
// None unless the look scrolls, the media is a still of more than 2 s and it
// is clearly taller than the screen's 0.46.
std::optional<ScreenScroll> screenScroll(const MediaInput& media, const Style& style);

}  // namespace ostrel
