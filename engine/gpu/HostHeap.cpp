#include "engine/gpu/HostHeap.h"

#include <mutex>
#include <system_error>
#include <thread>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace engine::gpu {

namespace {

enum class Heap { unset, kept, as_freed };

struct HeapState {
    std::mutex mutex;
    Heap heap = Heap::unset;
    int own_engines = 0;
    bool shared = false;
};

HeapState& state() {
    static HeapState* s = new HeapState;  // never destroyed: engines close at exit
    return *s;
}

void apply(HeapState& s, Heap heap) {
    if (s.heap == heap) return;
    s.heap = heap;
#if defined(__GLIBC__)
    // Fixed values also stop glibc's own threshold from moving.
    if (heap == Heap::kept) {
        // Blocks up to 64 MiB come from the heap, the heap's top is trimmed
        // only past 512 MiB, and it grows 64 MiB at a time.
        mallopt(M_MMAP_THRESHOLD, 64 << 20);
        mallopt(M_TRIM_THRESHOLD, 512 << 20);
        mallopt(M_TOP_PAD, 64 << 20);
    } else {
        // A recording's picture freed is unmapped at once, and a heap's free
        // top past 16 MiB goes back. Smaller blocks stay in the heap: at 256
        // KiB the title pictures an edit makes were mapped afresh each time,
        // and edits took twice as long.
        mallopt(M_MMAP_THRESHOLD, 1 << 20);
        mallopt(M_TRIM_THRESHOLD, 16 << 20);
        mallopt(M_TOP_PAD, 128 << 10);
    }
#endif
}

void settle(HeapState& s) { apply(s, s.shared && s.own_engines == 0 ? Heap::as_freed : Heap::kept); }

}  // namespace

void keep_heap_for_frames() {
    HeapState& s = state();
    std::lock_guard lock(s.mutex);
    if (s.heap == Heap::unset) apply(s, Heap::kept);
}

bool heap_kept_for_frames() {
    HeapState& s = state();
    std::lock_guard lock(s.mutex);
    return s.heap == Heap::kept;
}

void shared_engine_opened() {
    HeapState& s = state();
    std::lock_guard lock(s.mutex);
    s.shared = true;
    settle(s);
}

void own_engine_opened() {
    HeapState& s = state();
    std::lock_guard lock(s.mutex);
    ++s.own_engines;
    settle(s);
}

void own_engine_closed() {
    HeapState& s = state();
    std::lock_guard lock(s.mutex);
    if (s.own_engines > 0) --s.own_engines;
    settle(s);
}

void return_kept_heap() {
#if defined(__GLIBC__)
    // Asked again while a trim runs: it walks the arenas once more after.
    static std::mutex mutex;
    static bool running = false;
    static bool again = false;
    {
        std::lock_guard lock(mutex);
        if (running) {
            again = true;
            return;
        }
        running = true;
    }
    const auto trim = [] {
        for (;;) {
            malloc_trim(0);
            std::lock_guard lock(mutex);
            if (!again) {
                running = false;
                return;
            }
            again = false;
        }
    };
    try {
        std::thread(trim).detach();
    } catch (const std::system_error&) {  // no thread to be had: trimmed here
        trim();
    }
#endif
}

}  // namespace engine::gpu
