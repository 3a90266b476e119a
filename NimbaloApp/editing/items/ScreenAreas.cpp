#include "NimbaloApp/editing/items/ScreenAreas.h"

#include <algorithm>

#include "NimbaloApp/editing/keyframes/ShotWrites.h"
#include "NimbaloApp/model/AppModel.h"

namespace nimbalo::ScreenAreas {

void setBlurRect(AppModel& model, const ostrel::Uuid& id, const std::vector<float>& rect) {
    auto list = model.censors();
    const auto it = std::find_if(list.begin(), list.end(), [&](const auto& c) { return c.id == id; });
    if (it == list.end()) return;
    it->rect = rect;
    model.setCensors(list);  // pushes the blur regions
}

void setZoomRect(AppModel& model, const ostrel::Uuid& id, const std::vector<float>& rect) {
    // Pushes the live shots.
    ShotWrites::change(model, id, [&](ostrel::CameraShot& s) {
        s.rect = rect;
        return true;
    });
}

void setCropEdge(AppModel& model, float ostrel::CropSettings::*edge, float value) {
    model.updateCrop([&](ostrel::CropSettings& c) { c.*edge = value; });
}

void removeAllTaps(AppModel& model) {
    model.checkpoint();
    model.setTouches(ostrel::TouchSet::pointerOnly(model.touches().pointer));
}

}  // namespace nimbalo::ScreenAreas
