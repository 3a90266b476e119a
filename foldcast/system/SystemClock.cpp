#include "foldcast/system/SystemClock.h"

#include <thread>

namespace foldcast::system {

void SystemClock::sleep(Micros duration) { std::this_thread::sleep_for(duration); }

bool SystemClock::wait(Signal& signal, Micros limit) { return signal.try_acquire_for(limit); }

}  // namespace foldcast::system
