// A device track as the engine's extra device layer.
#include "OstrelKit/rendering/DeviceLayers.h"

#include <cmath>

#include "OstrelKit/frames/Bezels.h"
#include "OstrelKit/records/MotionPresetInfo.h"

namespace ostrel {

DeviceLayerConfig deviceLayerConfig(const DeviceTrack& track, const VideoInfo& media, double trimStart,
                                    const Style& baseStyle, float frameAspect, const std::vector<CameraMove>& moves,
                                    std::optional<double> rowStart) {
    // The layer stays finite whatever it is handed: an unknown trim is none,
    // an unknown screen shape is 0 (the engine's "unknown"), an unknown
    // frame shape the landscape one, an unknown row start no row.
    if (!std::isfinite(trimStart)) trimStart = 0;
    if (!(std::isfinite(frameAspect) && frameAspect > 0)) frameAspect = 16.0f / 9;
    const float aspect = std::isfinite(media.displayAspect) && media.displayAspect > 0 ? media.displayAspect : 0;
    const auto [cx, cy, cw, ch] = track.crop.rect();
    DeviceLayerConfig c;
    c.screenAspect = aspect * cw / std::fmax(ch, 0.001f);
    c.inputQuarterTurns = media.quarterTurns;
    c.cropX = cx, c.cropY = cy, c.cropW = cw, c.cropH = ch;
    c.start = track.start - trimStart;
    c.end = track.start + track.duration - trimStart;
    c.posX = track.posX, c.posY = track.posY, c.posZ = track.posZ, c.scale = track.scale;
    c.yawDeg = track.yawDeg, c.pitchDeg = track.pitchDeg, c.rollDeg = track.rollDeg;
    c.deviceModel = track.deviceModel;
    // A user's frame picture must reach the engine before the layer renders;
    // other device models return at once.
    Bezels::prepare(track.deviceModel, Bezels::folder());
    c.deviceColor = track.deviceColor;
    c.deviceSize = track.deviceSize;
    c.deviceLogo = track.deviceLogo;
    c.flat = track.flat;
    c.screenOnly = track.screenOnly.value_or(false);
    c.screenCorner = track.screenCorner.value_or(defaultStyle().screenCorner);
    c.clay = track.clay;
    c.clayColor = track.clayColor;
    // The framework's default body, not the scene's: extra devices keep one shape.
    c.cornerRadius = defaultStyle().cornerRadius;
    c.linked = track.linked;
    c.preset = track.motion;
    c.motionSpeed = track.motionSpeed;
    c.motionBounce = track.motionBounce;
    c.enter = track.enter;
    c.leave = track.leave;
    for (const DeviceRotation& r : track.rotationMarkers) c.rotationMarkers.push_back(r.marker(trimStart));
    // Blurs keep their own times: they belong to this track's recording.
    for (const Censor& censor : track.censors)
        if (auto region = censor.region()) c.censors.push_back(*region);
    c.touches = track.edits ? track.edits->remap(track.touches).tracks : track.touches.tracks;
    c.touchOffset = track.sourceIn;
    c.indicatorRadius = track.touches.indicatorRadius;
    c.rippleSize = baseStyle.rippleSize;
    c.rippleColor = baseStyle.rippleColor;
    c.rippleAutoColor = baseStyle.rippleAutoColor;
    c.hideIndicators = baseStyle.hideIndicators;
    c.deviceMoves = moves;
    if (track.face) c.faceCam = track.face->layout(frameAspect);
    // A row's later clips keep the motion running from the row's start.
    if (rowStart && std::isfinite(*rowStart) && track.start > *rowStart) c.motionStart = *rowStart - trimStart;
    return c;
}

}  // namespace ostrel
