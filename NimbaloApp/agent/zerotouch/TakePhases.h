#pragma once
// The take's phases after its first screen, joined to the request: going
// back over the take, the rules past their first step, and the recording
// with one video per destination.
#include <functional>
#include <string>

#include "NimbaloApp/agent/zerotouch/AppTake.h"
#include "NimbaloApp/agent/zerotouch/TakeWindow.h"
#include "OstrelKit/platform/Json.h"
#include "OstrelKit/platform/Tasks.h"

namespace nimbalo {

struct TakePhasePorts {
    // The bridge's record op ("op" "start" or "stop").
    std::function<ostrel::Task<ostrel::json::Value>(ostrel::json::Value)> record;
    // The project windows, in the document controller's order.
    std::function<TakeWindows()> windows;
    std::function<void(const std::string&)> progress;  // may be empty
};

// Sets the replay, rules and record ports the caller left unset.
void useTakePhases(AppTakePorts& take, TakePhasePorts phases);

}  // namespace nimbalo
