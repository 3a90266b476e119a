#pragma once
// How the main device is drawn, as the video page edits it: a bare screen,
// flat or in its frame, the foldable's pose, the finish and the clay colour.
// Each field is its own write, in the order the page's rules give.
#include <optional>

#include "OstrelBindings/Style.h"

namespace nimbalo {

class AppModel;

namespace DeviceLookEdits {

// A bare screen writes that alone; otherwise flat or framed, a computer's
// look on a laptop unless a monitor is shown, a flat look picks a bezel and
// a frame lets go of a chosen model.
void setLook(AppModel& model, bool screenOnly, bool flat, bool computer, bool frame);
// The pose, then its natural hinge angle.
void setPose(AppModel& model, ostrel::Foldcast pose);
// Clay or not; a frame's colour when one is given.
void setFinish(AppModel& model, bool clay, const std::optional<ostrel::DeviceColor>& frameColour);
// The clay's colour, which turns the clay on.
void setClayColour(AppModel& model, const ostrel::Rgb& colour);

}  // namespace DeviceLookEdits

}  // namespace nimbalo
