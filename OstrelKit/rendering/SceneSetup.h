#pragma once
// A project's scene in the engine's terms: the conversions that put camera
// and device moves, transitions, touches, markers, the main device's visible
// span and the overlay list on the output clock, which starts with the intro
// card. Shots are stored in content time (output = content + lead); touches,
// markers and the visible end in timeline time (output = t - trimStart + lead).
// Pure functions of their arguments; no playback state. Any thread.
#include <optional>
#include <vector>

#include "OstrelBindings/FrameRenderer.h"
#include "OstrelKit/timeline/Censor.h"
#include "OstrelKit/platform/Geometry.h"
#include "OstrelKit/rendering/BackgroundResolver.h"
#include "OstrelKit/timeline/Callout.h"
#include "OstrelKit/timeline/CameraShot.h"
#include "OstrelKit/timeline/CaptionTrack.h"
#include "OstrelKit/timeline/CardSettings.h"
#include "OstrelKit/timeline/CardTiming.h"
#include "OstrelKit/timeline/DeviceMarkers.h"
#include "OstrelKit/timeline/EditList.h"
#include "OstrelKit/timeline/Title.h"
#include "OstrelKit/timeline/TouchSet.h"

namespace ostrel::SceneSetup {

// The look under a photographic scene: the plate was shot through a real
// lens, so the engine adds no lens blur, bloom or vignette of its own.
Style photographicStyle(Style style);

// The device transitions at the cuts of the shown range, and a slide where
// the main device leaves when that lies inside the trim.
std::vector<Transition> transitions(const std::optional<EditList>& edits, double trimStart, double trimEnd,
                                    double lead, std::optional<double> primaryVisibleEnd);

// The camera's moves (device false) or the main device's (device true), in stored order.
std::vector<CameraMove> moves(const std::vector<CameraShot>& shots, bool device, double lead);
// The moves of one extra device.
std::vector<CameraMove> trackMoves(const std::vector<CameraShot>& shots, const Uuid& track, double lead);
// Whether a shot moves an extra device.
bool movesExtraDevice(const std::vector<CameraShot>& shots);

std::vector<RotationMarker> rotationMarkers(const std::vector<DeviceRotation>& rotations, double trimStart,
                                            double lead);
std::vector<FoldMarker> foldMarkers(const std::vector<DeviceFold>& folds, double trimStart, double lead);

// Touches (with their clock offset) and the pointer.
void pushTouches(FrameRendererProtocol& renderer, const TouchSet& touches, double trimStart, double lead);

// When the main device is on screen, in output time.
CardTiming::Span visibleSpan(const CardSettings& cards, const CardTiming& timing,
                             std::optional<double> primaryVisibleEnd, double trimStart);

// The recording's visible screen: the crop rectangle and its aspect.
struct Screen {
    Rect rect;
    double aspect = 0;
};
Screen screen(const CropSettings& crop, float displayAspect);

// The cards' own colours, else the background's, else the built-in pair.
CardColors cardColors(const CardSettings& cards, const std::optional<ResolvedBackground>& background);

// The output times an overlay list is made for. Pictures of items that show
// only outside it are not drawn: what a renderer holds then grows with what
// shows near its frames, not with the project's titles and captions.
struct OverlaySpan {
    double from = 0;
    double to = 0;
    bool meets(double start, double end) const { return start < to && end > from; }
    bool holds(double start, double end) const { return start >= from && end <= to; }
};

// `wanted`, narrowed so that at most `most` of the items (start, end in
// output time) meet it, those meeting [t - reach, t + reach] always: with
// many captions or titles close together a renderer holds the pictures of
// about what its frames show, not of every item in the seconds around them.
// The items starting after the frame keep three quarters of what is left.
OverlaySpan narrowed(const OverlaySpan& wanted, double t, double reach,
                     const std::vector<std::pair<double, double>>& items, size_t most);

// The cues of `captions` that show in `span`; cue times are timeline seconds
// (output = t - trimStart + lead).
CaptionTrack cuesDuring(const CaptionTrack& captions, double trimStart, double lead, const OverlaySpan& span);

// The overlay list in its fixed order: titles, captions, callouts, intro
// card, outro card. `captions` are already on the output clock. With `during`,
// titles and callouts that do not show in it are left out (the highlights,
// which carry no pictures, all stay).
struct Overlays {
    std::vector<OverlayLayer> layers;
    std::vector<ScreenHighlight> highlights;
};
Overlays overlays(const std::vector<Title>& titles, const std::vector<OverlayLayer>& captions,
                  const std::vector<Callout>& callouts, const CardSettings& cards, const CardTiming& timing,
                  Size frame, const Screen& screen, const std::optional<ResolvedBackground>& background,
                  float deviceSide, const std::optional<OverlaySpan>& during = std::nullopt);

}  // namespace ostrel::SceneSetup
