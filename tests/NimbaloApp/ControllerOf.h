#pragma once
// The live preview controller behind a window's model, for tests that watch
// it draw; none when the model has a fake preview.
#include <memory>

#include "NimbaloApp/model/AppModel.h"
#include "NimbaloApp/preview/ControllerPreview.h"

namespace nimbalo::test {

inline std::shared_ptr<ostrel::PreviewController> controllerOf(const AppModel& model) {
    auto* adapter = dynamic_cast<ControllerPreview*>(&model.query());
    return adapter ? adapter->controller() : nullptr;
}

}  // namespace nimbalo::test
