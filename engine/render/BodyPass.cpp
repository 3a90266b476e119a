#include "engine/render/BodyPass.h"

namespace engine::render {

BodyPass::BodyPass(const gpu::Device& device, const Layouts& layouts, uint32_t msaa)
    : lit_([device, layouts, msaa](const Constants& k) { return body_pipeline(device, layouts, msaa, false, k); }),
      mirrored_([device, layouts, msaa](const Constants& k) { return body_pipeline(device, layouts, msaa, true, k); }) {
}

void BodyPass::draw_shown(gpu::RenderPassEncoder& pass, const GpuMesh& mesh, const std::vector<bool>* hidden,
                          uint32_t first, uint32_t count) {
    if (!hidden || hidden->empty() || hidden->size() != mesh.chunks.size()) {
        pass.draw_indexed(count, 1, first, 0, first / 3);
        return;
    }
    const uint32_t end = first + count;
    uint32_t from = first, to = first;
    for (size_t i = 0; i < mesh.chunks.size(); ++i) {
        const GpuMesh::Chunk& c = mesh.chunks[i];
        if (c.first + c.count <= first || c.first >= end) continue;
        if ((*hidden)[i]) {
            if (to > from) pass.draw_indexed(to - from, 1, from, 0, from / 3);
            from = to = c.first + c.count;
        } else {
            to = c.first + c.count;
        }
    }
    if (to > from) pass.draw_indexed(to - from, 1, from, 0, from / 3);
}

void BodyPass::draw(gpu::RenderPassEncoder& pass, const GpuMesh& mesh, const gpu::RenderPipeline& general,
                    Variants* bodies, int32_t clay, int32_t dark, const std::vector<bool>* hidden,
                    const ShownTriangles* shown) {
    if (mesh.index_count == 0) return;
    pass.set_vertex_buffer(0, mesh.vertices);
    if (bodies && shown && shown->indices) {
        pass.set_index_buffer(shown->indices, gpu::IndexFormat::Uint32);
        for (const MeshRun& run : shown->runs) {
            pass.set_pipeline(bodies->get(body_constants(run.shading, clay, dark)));
            pass.draw_indexed(run.count, 1, run.first);
        }
        return;
    }
    pass.set_index_buffer(mesh.indices, gpu::IndexFormat::Uint32);
    if (!bodies) {
        pass.set_pipeline(general);
        draw_shown(pass, mesh, hidden, 0, mesh.index_count);
        return;
    }
    for (const MeshRun& run : mesh.runs) {
        pass.set_pipeline(bodies->get(body_constants(run.shading, clay, dark)));
        draw_shown(pass, mesh, hidden, run.first, run.count);
    }
}

}  // namespace engine::render
