#pragma once
// Device tracks as the engine's extra device layers.
#include <optional>
#include <vector>

#include "OstrelBindings/DeviceLayerConfig.h"
#include "OstrelKit/media/VideoInfo.h"
#include "OstrelKit/records/InterfaceTypes.h"
#include "OstrelKit/timeline/DeviceTrack.h"

namespace ostrel {

// The engine layer of `track`. `media` is its opened recording (only its
// display aspect and quarter turns count); timeline times are moved back by
// `trimStart`; `baseStyle` gives the touch ripples; `frameAspect` (output
// width / height) places the face cam; `moves` pass through; `rowStart` (from
// DeviceTrack::rowStart) times the motion of a row's later clips. A user's
// frame picture is handed to the engine first.
DeviceLayerConfig deviceLayerConfig(const DeviceTrack& track, const VideoInfo& media, double trimStart,
                                    const Style& baseStyle, float frameAspect, const std::vector<CameraMove>& moves,
                                    std::optional<double> rowStart);

}  // namespace ostrel
