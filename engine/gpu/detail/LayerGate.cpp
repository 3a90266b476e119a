#include "engine/gpu/detail/LayerGate.h"

#include <pthread.h>

namespace engine::gpu::detail {

namespace {

// Writers first: calls come thousands a frame from several threads, and a
// device being made must not wait for a gap between them all.
pthread_rwlock_t& gate() {
    static pthread_rwlock_t* lock = [] {
        auto* made = new pthread_rwlock_t;
        pthread_rwlockattr_t attr;
        pthread_rwlockattr_init(&attr);
#if defined(__GLIBC__)
        pthread_rwlockattr_setkind_np(&attr, PTHREAD_RWLOCK_PREFER_WRITER_NONRECURSIVE_NP);
#endif
        pthread_rwlock_init(made, &attr);
        pthread_rwlockattr_destroy(&attr);
        return made;
    }();
    return *lock;
}

// A call made from inside another (the layer's message callback) passes with it:
// waiting there behind a writer would never end.
thread_local int passes_held = 0;

}  // namespace

void turn_layer_gate_on() {
    (void)gate();
    layer_gate_on.store(true, std::memory_order_release);
}

SharedPass::SharedPass() {
    if (passes_held++ > 0) return;
    pthread_rwlock_rdlock(&gate());
    held_ = true;
}

SharedPass::~SharedPass() {
    --passes_held;
    if (held_) pthread_rwlock_unlock(&gate());
}

SolePass::SolePass() {
    if (passes_held++ > 0) return;
    pthread_rwlock_wrlock(&gate());
    held_ = true;
}

SolePass::~SolePass() {
    --passes_held;
    if (held_) pthread_rwlock_unlock(&gate());
}

}  // namespace engine::gpu::detail
