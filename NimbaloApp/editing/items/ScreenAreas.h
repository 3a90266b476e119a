#pragma once
// What lies over the recording's picture as the canvas and the video page
// edit it: where a blur or zoom area sits on the screen, the recording's
// crop, and its taps. An item that has gone is left alone.
#include <vector>

#include "OstrelKit/platform/Uuid.h"
#include "OstrelKit/timeline/Censor.h"

namespace nimbalo {

class AppModel;

namespace ScreenAreas {

// The area's rectangle (x, y, width, height as fractions of the screen).
void setBlurRect(AppModel& model, const ostrel::Uuid& id, const std::vector<float>& rect);
void setZoomRect(AppModel& model, const ostrel::Uuid& id, const std::vector<float>& rect);
// One edge of the crop, as one write that hands the whole crop to the preview.
void setCropEdge(AppModel& model, float ostrel::CropSettings::*edge, float value);
// Every tap goes, the pointer's path stays, as one undo step.
void removeAllTaps(AppModel& model);

}  // namespace ScreenAreas

}  // namespace nimbalo
