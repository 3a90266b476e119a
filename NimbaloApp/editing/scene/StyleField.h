#pragma once
// One member of the style written on its own, as the inspector's controls
// bound to a single member of any type write it; no undo step, the model
// records one after its quiet time.
#include "NimbaloApp/model/AppModel.h"

namespace nimbalo::SceneEdits {

template <class T>
void setStyleField(AppModel& model, T ostrel::Style::*member, const T& value) {
    model.updateStyle([&](ostrel::Style& s) { s.*member = value; });
}

}  // namespace nimbalo::SceneEdits
