#pragma once
// Caller surfaces as GPU textures for one render call. The GPU shares the
// surface's memory when it can (host memory import); otherwise the pixels
// are uploaded for an input and copied back after the frame for an output.
#include <cstdint>
#include <optional>

#include "OstrelBindings/Surface.h"
#include "engine/gpu/Device.h"

namespace ffi {

enum class SurfaceUse { Input, Output };

class SurfaceTexture {
public:
    SurfaceTexture(ostrel::Surface& surface, engine::gpu::Texture texture, bool shared)
        : surface_(&surface), texture_(std::move(texture)), shared_(shared) {}

    const engine::gpu::Texture& texture() const { return texture_; }
    engine::gpu::TextureView view() const { return texture_.create_view(); }
    uint32_t width() const { return texture_.size().width; }
    uint32_t height() const { return texture_.size().height; }
    // The GPU reads or writes the surface's own memory.
    bool shared() const { return shared_; }

    // For an output the GPU does not share: submits the copy of the finished
    // frame into a read-back buffer (after the frame's own work).
    engine::gpu::Status submit_copy_back(const engine::gpu::Device& device);
    // After the queue has waited: the frame into the surface's rows.
    void finish_copy_back();

private:
    ostrel::Surface* surface_;
    engine::gpu::Texture texture_;
    bool shared_;
    engine::gpu::Buffer readback_;
};

// The texture of the surface behind `handle`. Throws RenderError
// InvalidSurface for a null handle, a pixel format that cannot be used that
// way, an output whose format is not `output_format`, or a size the GPU
// cannot hold.
SurfaceTexture wrap_surface(const engine::gpu::Device& device, uint64_t handle, SurfaceUse use,
                            engine::gpu::TextureFormat output_format);

}  // namespace ffi
