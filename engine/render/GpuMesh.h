#pragma once
// One uploaded triangle mesh: 56-byte vertices and 32-bit indices, with the
// device body's triangles grouped into runs of one shading class.
#include <array>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/geometry/Mesh.h"
#include "engine/gpu/Device.h"
#include "engine/gpu/RenderPass.h"

namespace engine {

// Consecutive triangles of one shading class, as indices [first, first +
// count); class -1 mixes classes.
struct MeshRun {
    int32_t shading = -1;
    uint32_t first = 0;
    uint32_t count = 0;
    bool operator==(const MeshRun&) const = default;
};

struct GpuMesh {
    gpu::Buffer vertices{};
    gpu::Buffer indices{};
    uint32_t index_count = 0;
    std::vector<MeshRun> runs;  // in index order, covering every index
    // Model-space bounds of the parts that stay put and of the laptop lid's
    // (codes 50 and up, which the vertex stage turns); empty while lo > hi.
    struct Bounds {
        std::array<float, 3> lo{kFar, kFar, kFar};
        std::array<float, 3> hi{-kFar, -kFar, -kFar};
        bool empty() const { return lo[0] > hi[0]; }
        void add(const mesh::Vec3& p);
    };
    Bounds fixed, lid;
    // A body's triangles in pieces of a few hundred within its runs, with
    // their model-space boxes: what a frame leaves out where its own screen
    // hides it.
    struct Chunk {
        uint32_t first = 0;
        uint32_t count = 0;
        Bounds box;
    };
    std::vector<Chunk> chunks;
    // A body's indices, kept on the host for the draws of its seen triangles
    // alone (VisibleChunks); one copy for every engine drawing the mesh.
    std::shared_ptr<const std::vector<uint32_t>> host_indices;
    // A flat, convex mesh in one plane of constant z (a screen): its convex
    // outline, counter-clockwise, at height z.
    struct Flat {
        float z = 0;
        std::vector<mesh::Vec2> outline;
    };
    std::optional<Flat> flat;

    static constexpr float kFar = std::numeric_limits<float>::infinity();
};

// Which shader's material branches a mesh's runs follow.
enum class Shading { none, body, stage };

// The branch of the body shader a material code takes: 0 mask, 1 optic,
// 2 own finish, 3 metal frame, 4 cover glass, 5 anything else (the satin
// back), 6 finish under glass, 7 frosted finish. Lid codes (100 more) count
// as their own.
int32_t body_shading_class(float material);
// A body run's shading: its class and, for the three finishes, whether its
// triangles streak (1: brushed, the amount in uv.y below 0), never do (0) or
// may differ per pixel (-1); -1 for a run of mixed classes. Read back by the
// two below.
int32_t body_run_shading(int32_t shading_class, int32_t streak);
int32_t body_run_class(int32_t shading);
int32_t body_run_streak(int32_t shading);
// The branch of the desk stage shader: 0 desk top, 1 wall, 2 lamp glow,
// 3 a prop.
int32_t stage_shading_class(float material);

// Runs of one shading (a stage's class, a body's `body_run_shading`) in the
// triangles' own order (never reordered, so the picture stays the same).
// Runs shorter than `shortest` triangles join their neighbours as mixed:
// switching pipelines for a few triangles costs more than it saves.
// Shading::none: one mixed run.
std::vector<MeshRun> shading_runs(const mesh::Mesh& mesh, Shading shading, uint32_t shortest = 48);

// An empty mesh uploads as null buffers with no indices (drawing it draws
// nothing).
// The flat outline of a mesh that lies in one plane z = constant and covers
// its convex hull exactly; none for any other mesh.
std::optional<GpuMesh::Flat> flat_outline(const mesh::Mesh& mesh);

GpuMesh upload_mesh(const gpu::Device& device, const mesh::Mesh& mesh, const std::string& label,
                    Shading shading = Shading::none);
// Lets go of the meshes uploaded on shared devices that no engine draws any
// more: a shared device let go closes only once they have gone.
void forget_unused_meshes();

// Binds the mesh and draws all of it with the pipeline already set; an empty
// mesh draws nothing.
void draw_whole(gpu::RenderPassEncoder& pass, const GpuMesh& mesh);

}  // namespace engine
