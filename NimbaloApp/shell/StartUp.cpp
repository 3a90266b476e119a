#include "NimbaloApp/shell/StartUp.h"

#include "NimbaloApp/editing/Features.h"
#include "NimbaloApp/model/AppModel.h"

namespace nimbalo {

bool startUpOnce(Features& window, const ScriptedRun& run) {
    WindowState& state = window.model.window();
    if (state.startedUp()) return false;
    state.setStartedUp(true);
    if (run) run(window);
    return true;
}

}  // namespace nimbalo
