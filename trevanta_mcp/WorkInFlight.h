#pragma once
// The server's workers, counted: a job is in flight from its post until it
// has run (or was dropped unrun). The server waits for none in flight before
// it ends, so work a gone client stopped has let go of its files (an
// export's temporary movie) before the process and its statics go.
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>

#include "OstrelKit/platform/Tasks.h"

namespace mcp {

class WorkInFlight final : public ostrel::Workers {
public:
    explicit WorkInFlight(ostrel::Workers& inner);
    WorkInFlight(const WorkInFlight&) = delete;
    WorkInFlight& operator=(const WorkInFlight&) = delete;

    void post(std::function<void()> job) override;
    // Jobs posted and not yet ended.
    int inFlight() const;
    // Blocks until none is in flight: call once nothing posts any more.
    void waitUntilIdle() const;

private:
    struct Count {
        mutable std::mutex lock;
        mutable std::condition_variable idle;
        int jobs = 0;
    };
    // Counts one job for as long as any copy of it lives.
    struct Held {
        explicit Held(std::shared_ptr<Count> count);
        ~Held();
        Held(const Held&) = delete;
        Held& operator=(const Held&) = delete;
        std::shared_ptr<Count> count;
    };

    ostrel::Workers& inner_;
    std::shared_ptr<Count> count_ = std::make_shared<Count>();
};

}  // namespace mcp
