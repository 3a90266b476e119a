// A device track as the engine's extra device layer.
#include <cmath>

#include "OstrelKit/frames/Bezels.h"
#include "OstrelKit/media/VideoInfo.h"
#include "OstrelKit/project/MotionPresetInfo.h"
#include "OstrelKit/timeline/DeviceTrack.h"

namespace ostrel {

DeviceLayerConfig DeviceTrack::layerConfig(const VideoInfo& media, double trimStart, const Style& baseStyle,
                                           float frameAspect, const std::vector<CameraMove>& moves,
                                           std::optional<double> rowStart) const {
    const auto [cx, cy, cw, ch] = crop.rect();
    DeviceLayerConfig c;
    c.screenAspect = media.displayAspect * cw / std::fmax(ch, 0.001f);
    c.inputQuarterTurns = media.quarterTurns;
    c.cropX = cx, c.cropY = cy, c.cropW = cw, c.cropH = ch;
    c.start = start - trimStart;
    c.end = start + duration - trimStart;
    c.posX = posX, c.posY = posY, c.posZ = posZ, c.scale = scale;
    c.yawDeg = yawDeg, c.pitchDeg = pitchDeg, c.rollDeg = rollDeg;
    c.deviceModel = deviceModel;
    // A user's frame picture must reach the engine before the layer renders;
    // other device models return at once.
    Bezels::prepare(deviceModel, Bezels::folder());
    c.deviceColor = deviceColor;
    c.deviceSize = deviceSize;
    c.deviceLogo = deviceLogo;
    c.flat = flat;
    c.screenOnly = screenOnly.value_or(false);
    c.screenCorner = screenCorner.value_or(defaultStyle().screenCorner);
    c.clay = clay;
    c.clayColor = clayColor;
    // The framework's default body, not the scene's: extra devices keep one shape.
    c.cornerRadius = defaultStyle().cornerRadius;
    c.linked = linked;
    c.preset = motion;
    c.motionSpeed = motionSpeed;
    c.motionBounce = motionBounce;
    c.enter = enter;
    c.leave = leave;
    for (const DeviceRotation& r : rotationMarkers) c.rotationMarkers.push_back(r.marker(trimStart));
    // Blurs keep their own times: they belong to this track's recording.
    for (const Censor& censor : censors)
        if (auto region = censor.region()) c.censors.push_back(*region);
    c.touches = edits ? edits->remap(touches).tracks : touches.tracks;
    c.touchOffset = sourceIn;
    c.indicatorRadius = touches.indicatorRadius;
    c.rippleSize = baseStyle.rippleSize;
    c.rippleColor = baseStyle.rippleColor;
    c.rippleAutoColor = baseStyle.rippleAutoColor;
    c.hideIndicators = baseStyle.hideIndicators;
    c.deviceMoves = moves;
    if (face) c.faceCam = face->layout(frameAspect);
    // A row's later clips keep the motion running from the row's start.
    if (rowStart && start > *rowStart) c.motionStart = *rowStart - trimStart;
    return c;
}

}  // namespace ostrel
