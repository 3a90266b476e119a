#include "NimbaloApp/editing/devices/DeviceLookEdits.h"

#include "NimbaloApp/model/AppModel.h"
#include "OstrelKit/media/DeviceRecognition.h"
#include "OstrelKit/timeline/DeviceMarkers.h"

namespace nimbalo::DeviceLookEdits {

using ostrel::Style;

void setLook(AppModel& model, bool screenOnly, bool flat, bool computer, bool frame) {
    model.updateStyle([&](Style& s) { s.screenOnly = screenOnly; });
    if (screenOnly) return;
    model.updateStyle([&](Style& s) { s.flat = flat; });
    if (computer && !ostrel::DeviceSizes::isMonitor(model.style().deviceSize))
        model.updateStyle([](Style& s) { s.deviceSize = ostrel::DeviceSize::laptop; });
    if (flat)
        model.pickBezel();
    else if (frame)
        model.updateStyle([](Style& s) { s.deviceModel.clear(); });
}

void setPose(AppModel& model, ostrel::Foldcast pose) {
    model.updateStyle([&](Style& s) { s.foldcast = pose; });
    model.updateStyle([&](Style& s) { s.duoFoldDeg = ostrel::FoldcastInfo::defaultFoldDeg(pose); });
}

void setFinish(AppModel& model, bool clay, const std::optional<ostrel::DeviceColor>& frameColour) {
    model.updateStyle([clay](Style& s) { s.clay = clay; });
    if (frameColour) model.updateStyle([&](Style& s) { s.deviceColor = *frameColour; });
}

void setClayColour(AppModel& model, const ostrel::Rgb& colour) {
    model.updateStyle([&](Style& s) { s.clayColor = colour; });
    model.updateStyle([](Style& s) { s.clay = true; });
}

void useFrameModel(AppModel& model, const std::string& modelID, std::optional<ostrel::DeviceSize> size,
                   std::optional<ostrel::DeviceColor> colour) {
    model.updateStyle([&](ostrel::Style& s) { s.deviceModel = modelID; });
    if (!size) return;
    model.updateStyle([&](ostrel::Style& s) { s.deviceSize = *size; });
    model.updateStyle([&](ostrel::Style& s) {
        s.deviceColor = colour ? *colour : ostrel::DeviceSizes::fitting(*size, s.deviceColor);
    });
}

void applyModelChoice(AppModel& model, const ostrel::Style& chosen) { model.setStyle(chosen); }

}  // namespace nimbalo::DeviceLookEdits
