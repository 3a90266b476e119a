#pragma once
// Hands back to the system the pages malloc's arenas hold free once the
// process has gone a while without asking again: after edits (the history
// dropping its oldest steps, undos, lists of pictures replaced) the freed
// memory sits in the arenas of the threads that used it, and the heap's
// settings for the software renderer keep up to 512 MB free in each. While a
// preview plays it trims now and then too: each frame frees what the next
// reuses, but the arenas grow holes around the pictures and renderers of a
// play (280 MB free beside 325 MB in use, 20 s into a 1080p take).
#include <atomic>
#include <cstddef>

#include "OstrelKit/platform/Scheduler.h"
#include "OstrelKit/platform/Tasks.h"

namespace ostrel {

class HeapTrim {
public:
    HeapTrim(Scheduler& scheduler, Workers& workers) : scheduler_(scheduler), workers_(workers) {}
    // A trim `kQuiet` seconds after the last call, on a worker.
    void soon();
    // A frame shown while playing: a trim once playing has gone on
    // `kPlayingEvery` seconds since the last (a frame more than `kStopGap`
    // after the one before starts the count again), on a worker.
    void played();
    size_t trims() const { return trims_.load(); }
    static constexpr double kQuiet = 2.0;
    // Each 6 s let a 1080p window's arenas swing 100 MB above what its frames
    // use; a trim's walk takes 16 ms on a worker (57 at most, two loaded cores).
    static constexpr double kPlayingEvery = 2.0;
    static constexpr double kStopGap = 6.0;
    // The application's, on its interface thread and shared workers.
    static HeapTrim& shared();

private:
    void run();
    Scheduler& scheduler_;
    Workers& workers_;
    TimerHandle due_;
    double playingSince_ = 0;  // the interface thread's, as the timer
    double lastPlayed_ = -kStopGap - 1;
    std::atomic<bool> running_ = false;
    std::atomic<size_t> trims_ = 0;
};

// Holds malloc to a few arenas for the whole process; called before any
// thread starts. By default each thread that allocates while the others
// hold theirs gets an arena of its own, up to eight a core, and an editor
// of sixty threads (workers, decoders, the software GPU's) kept a hundred,
// each with the memory its thread freed and no other thread could use.
void holdHeapArenas();

}  // namespace ostrel
