#include "OstrelKit/media/SurfacePool.h"

#include <algorithm>
#include <cstring>

namespace ostrel {

SurfacePool::SurfacePool(uint32_t pixelFormat, size_t kept)
    : pixelFormat_(pixelFormat), shelf_(std::make_shared<Shelf>()) {
    shelf_->kept = std::max(kept, kMinimumKept);
}

std::shared_ptr<Surface> SurfacePool::take(uint32_t width, uint32_t height) {
    std::unique_ptr<Surface> surface;
    {
        std::lock_guard guard(shelf_->lock);
        auto& idle = shelf_->idle;
        const auto fits = std::find_if(idle.begin(), idle.end(), [&](const auto& s) {
            return s->width() == width && s->height() == height;
        });
        if (fits != idle.end()) {
            surface = std::move(*fits);
            idle.erase(fits);
        }
    }
    if (!surface) {
        surface = Surface::make(width, height, pixelFormat_);
        if (!surface) return nullptr;
        std::lock_guard guard(shelf_->lock);
        ++shelf_->created;
    }
    // The shelf outlives the pool while surfaces are out.
    std::weak_ptr<Shelf> home = shelf_;
    return std::shared_ptr<Surface>(surface.release(), [home](Surface* s) {
        std::unique_ptr<Surface> owned(s);
        const auto shelf = home.lock();
        if (!shelf) return;
        std::lock_guard guard(shelf->lock);
        // Surfaces of another size than the newest are dropped first.
        auto& idle = shelf->idle;
        idle.erase(std::remove_if(idle.begin(), idle.end(),
                                  [&](const auto& i) { return i->width() != s->width() || i->height() != s->height(); }),
                   idle.end());
        if (shelf->keeps && idle.size() < shelf->kept) idle.push_back(std::move(owned));
    });
}

std::shared_ptr<Surface> SurfacePool::copy(const VideoFrame& frame) {
    if (pixelFormat_ != Surface::BGRA || frame.width() <= 0 || frame.height() <= 0) return nullptr;
    if (const auto& own = frame.surface(); own && own->pixelFormat() == pixelFormat_ &&
                                           own->width() == uint32_t(frame.width()) &&
                                           own->height() == uint32_t(frame.height()))
        return own;
    auto surface = take(uint32_t(frame.width()), uint32_t(frame.height()));
    if (!surface) return nullptr;
    const size_t rowBytes = size_t(frame.width()) * 4;
    for (int y = 0; y < frame.height(); ++y) std::memcpy(surface->row(uint32_t(y)).data(), frame.row(y), rowBytes);
    return surface;
}

void SurfacePool::keepIdle(bool keep) {
    std::vector<std::unique_ptr<Surface>> gone;
    {
        std::lock_guard guard(shelf_->lock);
        shelf_->keeps = keep;
        if (!keep) gone.swap(shelf_->idle);
    }
}

size_t SurfacePool::idle() const {
    std::lock_guard guard(shelf_->lock);
    return shelf_->idle.size();
}

size_t SurfacePool::created() const {
    std::lock_guard guard(shelf_->lock);
    return shelf_->created;
}

}  // namespace ostrel
