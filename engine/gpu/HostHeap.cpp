#include "engine/gpu/HostHeap.h"

#include <mutex>
#include <system_error>
#include <thread>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace engine::gpu {

void keep_heap_for_frames() {
#if defined(__GLIBC__)
    static std::once_flag once;
    std::call_once(once, [] {
        // Fixed values also stop glibc's own threshold from moving: blocks up
        // to 64 MiB come from the heap, the heap's top is trimmed only past
        // 512 MiB, and it grows 64 MiB at a time.
        mallopt(M_MMAP_THRESHOLD, 64 << 20);
        mallopt(M_TRIM_THRESHOLD, 512 << 20);
        mallopt(M_TOP_PAD, 64 << 20);
    });
#endif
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
