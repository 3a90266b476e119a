#include "NimbaloApp/editing/agent/StyleChanges.h"

#include "NimbaloApp/editing/Features.h"
#include "NimbaloApp/editing/scene/SceneEdits.h"

namespace nimbalo::StyleKeys {

float clamped(double value, double low, double high) {
    return static_cast<float>(value <= low ? low : value > high ? high : value);
}

void editStyle(Features& f, const std::function<void(ostrel::Style&)>& edit) {
    SceneEdits::editStyle(f.model, edit);
}

Refusal badRequest(std::string message) { return Refusal("BAD_REQUEST", std::move(message)); }

}  // namespace nimbalo::StyleKeys
