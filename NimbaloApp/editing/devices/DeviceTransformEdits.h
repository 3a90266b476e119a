#pragma once
// The main device's size, place and turn as the video page edits them: in
// the style while it stands alone, in its placement among other devices.
// Each value is its own write, as the page's sliders and resets make them.
#include "OstrelBindings/Style.h"
#include "OstrelKit/timeline/DevicePlacement.h"

namespace nimbalo {

class AppModel;

namespace DeviceTransformEdits {

void setStyleValue(AppModel& model, float ostrel::Style::*field, float value);
void setPlacementValue(AppModel& model, float ostrel::PrimaryPlacement::*field, float value);

// Back to `resting`'s place (alone) or to the middle of the group (the
// scale stays); the turn back to `resting`'s; all of it, and the group's
// placement when there are other devices.
void resetPosition(AppModel& model, const ostrel::Style& resting);
void resetPlacement(AppModel& model);
void resetRotation(AppModel& model, const ostrel::Style& resting);
void resetAll(AppModel& model, const ostrel::Style& resting);

}  // namespace DeviceTransformEdits

}  // namespace nimbalo
