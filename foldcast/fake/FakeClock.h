#pragma once

#include "foldcast/Clock.h"
#include "foldcast/fake/FakeLog.h"

namespace foldcast::fake {

// Logs every wait instead of sleeping (unless `realTime`), and keeps the sum.
class FakeClock final : public Clock {
public:
    explicit FakeClock(FakeLog& log) : log_(log) {}

    void sleep(Micros duration) override;
    bool wait(Signal& signal, Micros limit) override;

    Micros elapsed() const { return elapsed_; }
    bool realTime = false;

private:
    FakeLog& log_;
    Micros elapsed_{0};
};

}  // namespace foldcast::fake
