#pragma once
// The pause finder the editor uses: each search reads the footage on a
// worker and answers on the interface thread. Going away cancels searches
// still running; their answers never come.
#include "OstrelKit/analysis/IdleDetection.h"
#include "OstrelKit/platform/Tasks.h"

namespace ostrel {

class FootageIdleDetector final : public IdleDetector {
public:
    explicit FootageIdleDetector(Workers& workers = Workers::shared()) : workers_(workers) {}
    ~FootageIdleDetector() override { scope_.cancel(); }

    // One per process for the editor's windows.
    static FootageIdleDetector& shared();

    void find(const Footage& footage, double minPause, std::vector<double> breaks, Done done) override;

private:
    Task<> search(Footage footage, double minPause, std::vector<double> breaks, Done done);

    Workers& workers_;
    TaskScope scope_;
};

}  // namespace ostrel
