#pragma once
// Where a title sits on the stage: its centre, in fractions of the output
// frame, set one axis at a time as the stage's drags and nudges ask. Each
// change is one write of the titles, which the preview is given at once.
#include "OstrelKit/platform/Uuid.h"

namespace nimbalo {

class AppModel;

namespace TitlePlacement {

// Nothing when the title has gone.
void setX(AppModel& model, const ostrel::Uuid& id, float x);
void setY(AppModel& model, const ostrel::Uuid& id, float y);
// Moves the centre by fractions of the frame, each axis held to 0...1.
void nudge(AppModel& model, const ostrel::Uuid& id, float dx, float dy);

}  // namespace TitlePlacement

}  // namespace nimbalo
