#include "foldcast/fake/FakeClock.h"

#include <thread>

namespace foldcast::fake {

void FakeClock::sleep(Micros duration) {
    log_.add("wait " + std::to_string(duration.count()));
    elapsed_ += duration;
    if (realTime) std::this_thread::sleep_for(duration);
}

bool FakeClock::wait(Signal& signal, Micros limit) {
    if (realTime ? signal.try_acquire_for(limit) : signal.try_acquire()) return true;
    log_.add("wait " + std::to_string(limit.count()));
    elapsed_ += limit;
    return false;
}

}  // namespace foldcast::fake
