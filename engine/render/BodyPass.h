#pragma once
// The device body: its lit and floor-reflected pipelines specialised to a
// shading class and the look (built the first time a frame needs each), and
// how a body mesh is drawn with them, run by run, the chunks its screen
// hides left out.
#include <cstdint>
#include <vector>

#include "engine/gpu/Device.h"
#include "engine/gpu/RenderPass.h"
#include "engine/render/GpuMesh.h"
#include "engine/render/Resources.h"
#include "engine/render/Variants.h"

namespace engine::render {

// The triangles of a body a frame shows, in their own order, and their runs
// of one shading class within `indices`.
struct ShownTriangles {
    gpu::Buffer indices{};
    std::vector<MeshRun> runs;
};

class BodyPass {
public:
    BodyPass() = default;
    BodyPass(const gpu::Device& device, const Layouts& layouts, uint32_t msaa);

    Variants& lit() { return lit_; }
    Variants& mirrored() { return mirrored_; }

    // `mesh` with `general` for all of it, or with `bodies` given, run by
    // run with the pipeline of the run's shading class and the look's clay
    // and dark switches (-1: read per pixel). Chunks `hidden` marks are
    // left out (none when null or not one flag per chunk); with `shown` and
    // `bodies`, only its triangles are drawn.
    static void draw(gpu::RenderPassEncoder& pass, const GpuMesh& mesh, const gpu::RenderPipeline& general,
                     Variants* bodies, int32_t clay, int32_t dark, const std::vector<bool>* hidden,
                     const ShownTriangles* shown = nullptr);
    // Indices [first, first + count) of `mesh`, less the hidden chunks;
    // neighbouring shown chunks go as one draw, each with its first
    // triangle's index as its first instance (VisibleChunks reads it).
    static void draw_shown(gpu::RenderPassEncoder& pass, const GpuMesh& mesh, const std::vector<bool>* hidden,
                           uint32_t first, uint32_t count);

private:
    Variants lit_, mirrored_;
};

}  // namespace engine::render
