#include "NimbaloApp/editing/devices/DeviceTransformEdits.h"

#include "NimbaloApp/editing/devices/DeviceRows.h"
#include "NimbaloApp/editing/scene/SceneEdits.h"
#include "NimbaloApp/model/AppModel.h"

namespace nimbalo::DeviceTransformEdits {

using ostrel::PrimaryPlacement;
using ostrel::Style;

void setStyleValue(AppModel& model, float Style::*field, float value) {
    SceneEdits::setStyleValue(model, field, value);
}

void setPlacementValue(AppModel& model, float PrimaryPlacement::*field, float value) {
    model.updatePrimaryPlacement([&](PrimaryPlacement& pp) { pp.*field = value; });
}

void resetPosition(AppModel& model, const Style& resting) {
    setStyleValue(model, &Style::deviceX, resting.deviceX);
    setStyleValue(model, &Style::deviceY, resting.deviceY);
}

void resetPlacement(AppModel& model) {
    for (float PrimaryPlacement::*axis : {&PrimaryPlacement::posX, &PrimaryPlacement::posY, &PrimaryPlacement::posZ})
        setPlacementValue(model, axis, 0);
}

void resetRotation(AppModel& model, const Style& resting) {
    for (float Style::*angle : {&Style::devicePitchDeg, &Style::deviceYawDeg, &Style::deviceRollDeg})
        setStyleValue(model, angle, resting.*angle);
}

void resetAll(AppModel& model, const Style& resting) {
    setStyleValue(model, &Style::deviceScale, resting.deviceScale);
    resetPosition(model, resting);
    resetRotation(model, resting);
    if (!deviceTracks(model.extraTracks()).empty()) model.setPrimaryPlacement(PrimaryPlacement{});
}

}  // namespace nimbalo::DeviceTransformEdits
