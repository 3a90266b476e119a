#pragma once

#include <chrono>
#include <semaphore>

namespace foldcast {

using Micros = std::chrono::microseconds;

// The one semaphore kind the tool waits on: a service's "opened" signal.
using Signal = std::counting_semaphore<>;

// Every wait of the tool goes through here, so tests can record the timing of
// a gesture instead of sleeping through it.
class Clock {
public:
    virtual ~Clock() = default;
    virtual void sleep(Micros duration) = 0;
    // Takes the signal when it comes within `limit`; false after the limit.
    virtual bool wait(Signal& signal, Micros limit) = 0;
};

}  // namespace foldcast
