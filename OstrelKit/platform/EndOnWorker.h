#pragma once
// An object whose tear-down is long (an engine: its device and the heap it
// hands back to the system take tens of milliseconds) ended on a worker
// rather than on the interface thread. A job the pool drops as it stops ends
// the object where the pool goes.
#include <memory>

#include "OstrelKit/platform/Tasks.h"

namespace ostrel {

template <class T>
void endOnWorker(Workers& workers, std::unique_ptr<T> owned) {
    if (!owned) return;
    auto held = std::make_shared<std::unique_ptr<T>>(std::move(owned));
    workers.post([held] { held->reset(); });
}

}  // namespace ostrel
