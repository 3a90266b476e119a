#pragma once
// What a worker tells the interface thread while it works, and what the
// interface thread tells a worker loop: progress travels as a queued call,
// a cancel as a flag raised by the task's token.
//
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>

#include "OstrelKit/platform/Tasks.h"

namespace nimbalo {

// Carries a worker's progress to the thread that made the relay: only the
// newest value travels, one queued call at a time, and nothing arrives once
// the relay is gone. A report made on that thread itself is shown at once.
class ProgressRelay {
public:
    explicit ProgressRelay(std::function<void(double)> show);
    ~ProgressRelay();
    ProgressRelay(const ProgressRelay&) = delete;
    ProgressRelay& operator=(const ProgressRelay&) = delete;
    // Callable from any thread, also after the relay is gone.
    std::function<void(double)> reporter() const;

private:
    struct State;
    std::shared_ptr<State> state_;
};

// A flag for loops that look at an atomic instead of a token: raised (and
// waiters woken) when the token is cancelled while the flag is held.
class CancelFlag {
public:
    explicit CancelFlag(ostrel::CancelToken token);
    ~CancelFlag();
    CancelFlag(const CancelFlag&) = delete;
    CancelFlag& operator=(const CancelFlag&) = delete;
    // Shared with the worker, which may look at it after the holder is gone.
    std::shared_ptr<std::atomic<bool>> flag() const { return flag_; }

private:
    ostrel::CancelToken token_;
    std::shared_ptr<std::atomic<bool>> flag_;
    uint64_t hook_ = 0;
};

}  // namespace nimbalo
