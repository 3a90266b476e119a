#pragma once
// Blocking work for a benchmark's window or preview: run at once on the
// calling thread (an await of it finishes without suspending) until
// `useThreads` hands it to a pool of owned threads, as the editor runs it.
#include <functional>
#include <memory>

#include "OstrelKit/platform/Tasks.h"

namespace bench_workers {

class Workers final : public ostrel::Workers {
public:
    void post(std::function<void()> job) override {
        if (pool_)
            pool_->post(std::move(job));
        else
            job();
    }
    void useThreads(unsigned threads) { pool_ = std::make_unique<ostrel::WorkerPool>(threads); }

private:
    std::unique_ptr<ostrel::WorkerPool> pool_;
};

}  // namespace bench_workers
