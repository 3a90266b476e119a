#pragma once
// Recycled surfaces of one pixel format, so that playing a movie does not
// allocate (and zero) a new picture for every frame. A surface taken from
// the pool goes back to it when its last holder lets go, also after the pool
// itself is gone. Any thread.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "OstrelBindings/Surface.h"
#include "OstrelKit/media/VideoFrame.h"

namespace ostrel {

class SurfacePool {
public:
    // Keeps at least three idle surfaces of a size for reuse.
    static constexpr size_t kMinimumKept = 3;

    explicit SurfacePool(uint32_t pixelFormat = Surface::BGRA, size_t kept = kMinimumKept);

    // A surface of that size that nobody holds, with undefined pixels; null
    // for an empty size or when memory runs out.
    std::shared_ptr<Surface> take(uint32_t width, uint32_t height);

    // A BGRA surface holding the picture's pixels; null as `take`. A picture
    // made over a surface of this pool's format and its own size hands that
    // surface back, shared and not copied: its pixels are not written again.
    std::shared_ptr<Surface> copy(const VideoFrame& frame);

    // Off: no idle surface is kept, those idle now go and each one let go
    // after goes with it (nothing will take them for a while); on again
    // keeps as many as before.
    void keepIdle(bool keep);

    uint32_t pixelFormat() const { return pixelFormat_; }
    size_t idle() const;     // surfaces waiting for reuse
    size_t created() const;  // surfaces made so far

private:
    struct Shelf {
        std::mutex lock;
        std::vector<std::unique_ptr<Surface>> idle;
        size_t kept = kMinimumKept;
        bool keeps = true;
        size_t created = 0;
    };
    uint32_t pixelFormat_;
    std::shared_ptr<Shelf> shelf_;
};

}  // namespace ostrel
