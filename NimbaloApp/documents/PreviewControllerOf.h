#pragma once
// The live preview controller behind a model's preview, for the code that
// composes a window (it made the controller): the rest of the editor reaches
// the preview through its seam or takes the controller handed down.
#include <memory>

#include "NimbaloApp/shell/ControllerPreview.h"
#include "OstrelKit/preview/IPreview.h"
#include "OstrelKit/preview/Preview.h"

namespace nimbalo {

// None when the preview is another kind (a test's fake).
inline std::shared_ptr<ostrel::PreviewController> controllerOf(ostrel::IPreview& preview) {
    auto* adapter = dynamic_cast<ControllerPreview*>(&preview);
    return adapter ? adapter->controller() : nullptr;
}

}  // namespace nimbalo
