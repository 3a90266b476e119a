#include "OstrelKit/analysis/FootageIdleDetector.h"

#include <memory>

namespace ostrel {

FootageIdleDetector& FootageIdleDetector::shared() {
    static FootageIdleDetector detector;
    return detector;
}

void FootageIdleDetector::find(const Footage& footage, double minPause, std::vector<double> breaks, Done done) {
    scope_.keep(search(footage, minPause, std::move(breaks), std::move(done)));
}

Task<> FootageIdleDetector::search(Footage footage, double minPause, std::vector<double> breaks, Done done) {
    const CancelToken token = scope_.token();
    // The reader stops at its next frame once the scope is cancelled.
    auto stop = std::make_shared<std::atomic<bool>>(false);
    const uint64_t watch = token.onCancel([stop] { *stop = true; });
    auto read = [footage = std::move(footage), minPause, breaks = std::move(breaks), stop] {
        return IdleDetection::find(footage, minPause, breaks, {}, stop.get());
    };
    auto found = co_await onWorker(workers_, token, read);
    token.forget(watch);
    if (found)
        done(std::move(*found));
    else
        done(std::nullopt);
}

}  // namespace ostrel
