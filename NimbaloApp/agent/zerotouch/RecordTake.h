#pragma once
// Recording the take: the simulator records while every step is played
// again with its touches noted, the app's data is put back, and the window
// the movie opened in is found and given the controls the take touched. A
// take that fails once its recording started stops that recording as it
// cleans up, so the next run finds none running.
#include <functional>
#include <memory>

#include "NimbaloApp/agent/zerotouch/TakeWindow.h"
#include "NimbaloApp/agent/zerotouch/ZeroTouchTake.h"
#include "OstrelKit/platform/Json.h"
#include "OstrelKit/platform/Tasks.h"

namespace nimbalo {

class RecordTake {
public:
    struct Ports {
        // The bridge's record op ("op" "start" or "stop").
        std::function<ostrel::Task<ostrel::json::Value>(ostrel::json::Value)> record;
        // The project windows, in the document controller's order.
        std::function<TakeWindows()> windows;
    };

    RecordTake(ZeroTouchTake& take, Ports ports);
    // Records the take, which stands freshly opened; gives the window the
    // movie opened in, its tap targets found.
    ostrel::Task<std::shared_ptr<TakeWindow>> run();

private:
    ZeroTouchTake& take_;
    Ports ports_;

    ostrel::Task<> playAll();
    ostrel::Task<ostrel::json::Value> stop();
};

}  // namespace nimbalo
