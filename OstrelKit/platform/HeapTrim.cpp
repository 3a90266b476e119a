#include "OstrelKit/platform/HeapTrim.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace ostrel {

void HeapTrim::soon() {
    due_.cancel();
    due_ = scheduler_.after(kQuiet, [this] {
        due_ = TimerHandle();
        run();
    });
}

void HeapTrim::played() {
    const double now = scheduler_.now();
    if (now - lastPlayed_ > kStopGap) playingSince_ = now;
    lastPlayed_ = now;
    if (now - playingSince_ < kPlayingEvery) return;
    playingSince_ = now;
    run();
}

void HeapTrim::run() {
    // One trim at a time: another asked meanwhile is covered by the running one's walk.
    if (running_.exchange(true)) return;
    workers_.post([this] {
#if defined(__GLIBC__)
        malloc_trim(0);
#endif
        ++trims_;
        running_ = false;
    });
}

void holdHeapArenas() {
#if defined(__GLIBC__)
    constexpr int kArenas = 4;
    mallopt(M_ARENA_MAX, kArenas);
#endif
}

HeapTrim& HeapTrim::shared() {
    // Never destroyed: a trim running on a worker at exit still has it.
    static HeapTrim* trim = new HeapTrim(QtScheduler::shared(), Workers::shared());
    return *trim;
}

}  // namespace ostrel
