#include "engine/render/FoldablePass.h"

#include <span>
#include <utility>

#include "engine/geometry/DuoBody.h"
#include "engine/geometry/DuoScreens.h"

namespace engine::render {

FoldablePass::FoldablePass(const gpu::Device& device, gpu::TextureView inner_soft, gpu::TextureView cover_soft)
    : cover_uniforms_(device.create_buffer(
          {"outer globals", sizeof(Globals), gpu::BufferUsage::Uniform | gpu::BufferUsage::CopyDst})),
      inner_soft_(std::move(inner_soft)),
      cover_soft_(std::move(cover_soft)) {}

void FoldablePass::upload(const gpu::Device& device, const duo::FoldState& state, const Style& style,
                          const Globals& cover) {
    const DuoKey key = duo_key(state, style);
    {
        std::lock_guard held(cache_->mutex);
        if (!cache_->meshes || cache_->meshes->key != key) {
            cache_->meshes =
                DuoMeshes{key,
                          upload_mesh(device, duo::body(state, style.device_color, style.device_logo, style.flat),
                                      "duo body", Shading::body),
                          upload_mesh(device, duo::inner_screen(state), "duo inner screen"),
                          upload_mesh(device, duo::outer_screen(state), "duo outer screen")};
        }
    }
    device.queue().write_buffer(cover_uniforms_, 0, std::as_bytes(std::span(&cover, 1)));
}

void FoldablePass::forget_meshes() {
    std::lock_guard held(cache_->mutex);
    cache_->meshes.reset();
}

const DuoMeshes* FoldablePass::lock(std::unique_lock<std::mutex>& lock) const {
    lock = std::unique_lock(cache_->mutex);
    if (!cache_->meshes) {
        lock.unlock();
        return nullptr;
    }
    return &*cache_->meshes;
}

}  // namespace engine::render
