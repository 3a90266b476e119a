#pragma once
// The foldable's GPU state: its meshes, rebuilt only when its fold or look
// changes (locked while compared, rebuilt and drawn), the cover screen's
// uniform block and its group 0, and the two softened pictures its screens
// blur towards while waking or going to sleep.
#include <memory>
#include <mutex>

#include "engine/geometry/FoldState.h"
#include "engine/gpu/BindGroup.h"
#include "engine/gpu/Buffer.h"
#include "engine/gpu/Device.h"
#include "engine/render/DeviceLayers.h"
#include "engine/scene/Globals.h"

namespace engine::render {

class FoldablePass {
public:
    FoldablePass() = default;
    // The soft pictures are render targets the engine made.
    FoldablePass(const gpu::Device& device, gpu::TextureView inner_soft, gpu::TextureView cover_soft);

    const gpu::Buffer& cover_uniforms() const { return cover_uniforms_; }
    // Group 0 over cover_uniforms(), made by the engine with its own views.
    const gpu::BindGroup& cover_group() const { return cover_group_; }
    void set_cover_group(gpu::BindGroup group) { cover_group_ = std::move(group); }
    const gpu::TextureView& inner_soft() const { return inner_soft_; }
    const gpu::TextureView& cover_soft() const { return cover_soft_; }

    // The meshes for `state` under `style` (rebuilt when either changed),
    // and `cover` as the cover screen's uniform block.
    void upload(const gpu::Device& device, const duo::FoldState& state, const Style& style, const Globals& cover);
    // Drops the meshes: the next upload builds them anew.
    void forget_meshes();
    // The meshes with `lock` holding them for a frame's drawing; none (and
    // nothing held) before the first upload.
    const DuoMeshes* lock(std::unique_lock<std::mutex>& lock) const;

private:
    std::unique_ptr<DuoCache> cache_ = std::make_unique<DuoCache>();
    gpu::Buffer cover_uniforms_;
    gpu::BindGroup cover_group_;
    gpu::TextureView inner_soft_, cover_soft_;
};

}  // namespace engine::render
