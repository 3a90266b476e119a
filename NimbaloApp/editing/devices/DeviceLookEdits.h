#pragma once
// How the main device is drawn, as the video page edits it: a bare screen,
// flat or in its frame, the foldable's pose, the finish and the clay colour.
// Each field is its own write, in the order the page's rules give.
#include <optional>
#include <string>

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

// A frame picture's model; a picture of one of the drawn sizes also gives
// that size and then the colour (`colour`, else the nearest the size has),
// each its own write. An empty id lets go of the picture: the drawn device
// keeps its last size and colour.
void useFrameModel(AppModel& model, const std::string& modelID, std::optional<ostrel::DeviceSize> size = std::nullopt,
                   std::optional<ostrel::DeviceColor> colour = std::nullopt);
// The look a choice of the device model picker gives, as one write.
void applyModelChoice(AppModel& model, const ostrel::Style& chosen);

}  // namespace DeviceLookEdits

}  // namespace nimbalo
