#pragma once
// Engine-side shared objects behind interface handles. A handle is the
// address of a reference-counted box; the caller's object holds one
// reference and every call in flight one more, so an object released on
// another thread lives until the calls on it have returned.
#include <atomic>
#include <cstdint>
#include <exception>
#include <mutex>
#include <utility>

#include "ffi/Fault.h"

namespace ffi {

// A mutex that remembers an engine fault unwinding while it was held. The
// mark is only a record: later calls take the lock regardless and work on
// what the faulting call left behind.
class PoisonMutex {
public:
    class Guard {
    public:
        explicit Guard(PoisonMutex& m)
            : m_(m), lock_(m.mutex_), unwinding_(std::uncaught_exceptions()) {}
        ~Guard() {
            if (std::uncaught_exceptions() > unwinding_) m_.poisoned_.store(true);
        }
        Guard(const Guard&) = delete;
        Guard& operator=(const Guard&) = delete;

    private:
        PoisonMutex& m_;
        std::lock_guard<std::mutex> lock_;
        int unwinding_;
    };

    bool poisoned() const { return poisoned_.load(); }

private:
    std::mutex mutex_;
    std::atomic<bool> poisoned_{false};
};

template <class T>
struct SharedBox {
    template <class... A>
    explicit SharedBox(A&&... args) : value(std::forward<A>(args)...) {}

    std::atomic<uint64_t> refs{1};
    T value;
};

template <class T>
SharedBox<T>* box_of(uint64_t handle) {
    if (handle == 0) throw Fault("the object has no engine side (it was made without a handle)");
    return reinterpret_cast<SharedBox<T>*>(static_cast<uintptr_t>(handle));
}

// A new shared object with one reference, held by the returned handle.
template <class T, class... A>
uint64_t make_handle(A&&... args) {
    return static_cast<uint64_t>(
        reinterpret_cast<uintptr_t>(new SharedBox<T>(std::forward<A>(args)...)));
}

// One more reference to the same object; returns the same handle.
template <class T>
uint64_t clone_handle(uint64_t handle) {
    box_of<T>(handle)->refs.fetch_add(1, std::memory_order_relaxed);
    return handle;
}

// Gives one reference back; the object goes with the last one.
template <class T>
void release_handle(uint64_t handle) {
    SharedBox<T>* box = box_of<T>(handle);
    if (box->refs.fetch_sub(1, std::memory_order_acq_rel) == 1) delete box;
}

// Takes over one reference for a call's duration and gives it back at the end.
template <class T>
class HandleRef {
public:
    explicit HandleRef(uint64_t handle) : box_(box_of<T>(handle)), handle_(handle) {}
    ~HandleRef() { release_handle<T>(handle_); }
    HandleRef(const HandleRef&) = delete;
    HandleRef& operator=(const HandleRef&) = delete;

    T& operator*() const { return box_->value; }
    T* operator->() const { return &box_->value; }

private:
    SharedBox<T>* box_;
    uint64_t handle_;
};

}  // namespace ffi
