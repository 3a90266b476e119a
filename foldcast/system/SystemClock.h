#pragma once

#include "foldcast/Clock.h"

namespace foldcast::system {

// Plain sleeps of the calling thread.
class SystemClock final : public Clock {
public:
    void sleep(Micros duration) override;
    bool wait(Signal& signal, Micros limit) override;
};

}  // namespace foldcast::system
