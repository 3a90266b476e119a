#pragma once
// The long-lived GPU objects of an engine, grouped the way its passes use
// them. Everything here is made once, at construction.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/geometry/Mesh.h"
#include "engine/gpu/Device.h"
#include "engine/render/GpuMesh.h"
#include "engine/util/Tasks.h"

namespace engine::render {

// Bind group layouts and the pipeline layouts made of them.
struct Layouts {
    gpu::BindGroupLayout globals;           // group 0: Globals, environment, its sampler, occlusion
    gpu::BindGroupLayout video;             // group 1: recording, sampler, background, small average
    gpu::BindGroupLayout occlusion_inputs;  // group 1: device depth, raw occlusion, depth's points, their box
    gpu::BindGroupLayout overlay;           // group 1: picture, sampler, OverlayParams
    gpu::BindGroupLayout shadow_map;        // group 2: light's depth, comparison sampler

    gpu::PipelineLayout globals_only;
    gpu::PipelineLayout globals_video;
    gpu::PipelineLayout stage_shadow;
    gpu::PipelineLayout occlusion;
    gpu::PipelineLayout globals_overlay;
};

struct Samplers {
    gpu::Sampler environment;
    gpu::Sampler video;
    gpu::Sampler shadow_comparison;
    gpu::Sampler device_picture;
};

// The 22 scene pipelines (some built only when a look needs them).
struct Pipelines {
    gpu::RenderPipeline bg;
    gpu::RenderPipeline shadow;
    gpu::RenderPipeline stage;
    gpu::RenderPipeline stage_depth;
    gpu::RenderPipeline shadow_map_device;
    gpu::RenderPipeline shadow_map_stage;
    gpu::RenderPipeline phone;
    gpu::RenderPipeline device_depth;
    gpu::RenderPipeline occlusion;
    gpu::RenderPipeline occlusion_smooth;
    gpu::RenderPipeline screen;
    gpu::RenderPipeline reflection_body;
    gpu::RenderPipeline reflection_screen;
    gpu::RenderPipeline overlay_flat;
    gpu::RenderPipeline overlay_scene;
    gpu::RenderPipeline device_picture;
    gpu::RenderPipeline device_picture_reflection;
    gpu::RenderPipeline device_picture_shadow;
    gpu::RenderPipeline downsample;
    gpu::RenderPipeline final;
    gpu::RenderPipeline front_titles;
    gpu::RenderPipeline face_cam;

    // Every pipeline's label in a fixed order; empty for one not built yet.
    std::vector<std::string> labels() const;
};

using engine::GpuMesh;
using engine::upload_mesh;

Layouts make_layouts(const gpu::Device& device);
Samplers make_samplers(const gpu::Device& device);

// The pipelines in steps, as the engine builds them: the one before the
// device pass ("shadow"), then the rest. The desk stage's ("stage depth" to
// "shadow map stage") and the floor reflection's ("reflection body",
// "reflection screen", "device picture reflection") wait for the first frame
// of a look that has them. The general background and stage ("bg",
// "stage"), which read the whole look per pixel, wait for a frame drawn
// with the general pipelines (Engine::use_general_pipelines).
// Each step builds its pipelines at once on the machine's threads; a
// pipeline the driver refuses comes back as the gpu::Fault a one-by-one
// build would have thrown first.
void make_scene_pipelines(const gpu::Device& device, const Layouts& layouts, uint32_t msaa, Pipelines& out);
void make_device_pipelines(const gpu::Device& device, const Layouts& layouts, uint32_t msaa, Pipelines& out);
void make_stage_pipelines(const gpu::Device& device, const Layouts& layouts, Pipelines& out);
// The general "bg", and "stage" when `stage`, if not built yet.
void make_general_pipelines(const gpu::Device& device, const Layouts& layouts, uint32_t msaa, bool stage,
                            Pipelines& out);
void make_reflection_pipelines(const gpu::Device& device, const Layouts& layouts, uint32_t msaa, Pipelines& out);

// The same steps as tasks (one per pipeline, each filling its own field of
// `out`), to run together with other work through par::run_all. `device`,
// `layouts` and `out` must outlive the tasks.
void add_scene_pipelines(const gpu::Device& device, const Layouts& layouts, uint32_t msaa, Pipelines& out,
                         std::vector<par::Task>& tasks);
void add_device_pipelines(const gpu::Device& device, const Layouts& layouts, uint32_t msaa, Pipelines& out,
                          std::vector<par::Task>& tasks);
void add_stage_pipelines(const gpu::Device& device, const Layouts& layouts, Pipelines& out,
                         std::vector<par::Task>& tasks);
void add_reflection_pipelines(const gpu::Device& device, const Layouts& layouts, uint32_t msaa, Pipelines& out,
                              std::vector<par::Task>& tasks);
void add_output_pipelines(const gpu::Device& device, const Layouts& layouts, gpu::TextureFormat output_format,
                          Pipelines& out, std::vector<par::Task>& tasks);

// A full-screen pipeline (vs_bg, no vertex buffer, one colour target, one
// sample, no depth) over the layouts given.
gpu::RenderPipeline fullscreen_pipeline(const gpu::Device& device, const std::vector<gpu::BindGroupLayout>& layouts,
                                        const std::string& label, const std::string& fragment,
                                        gpu::TextureFormat format, std::optional<gpu::BlendState> blend = {},
                                        const std::vector<int32_t>& constants = {});

// The background pipeline with its look fixed (Variants.h); no constants:
// the general one, which reads the look per pixel. `behind`: drawn after
// opaque scenery, only into pixels nothing has drawn depth to. Without
// `depth_attached`, for a pass with no depth target.
gpu::RenderPipeline background_pipeline(const gpu::Device& device, const Layouts& layouts, uint32_t msaa,
                                        const std::vector<int32_t>& constants, bool behind = false,
                                        bool depth_attached = true);
// A device's shadow ("shadow") or a device picture's, from its outline
// ("device picture shadow"), with `constants` (shadow_constants: the vertex
// stage's two, then the fragment stage's) fixed; none: the general one.
// `behind`, as the background's: drawn after the devices, on the backdrop alone.
gpu::RenderPipeline shadow_pipeline(const gpu::Device& device, const Layouts& layouts, uint32_t msaa, bool picture,
                                    const std::vector<int32_t>& constants, bool depth_attached = true,
                                    bool behind = false);
// How a desk stage pipeline meets the depth: `lit` tests and writes it;
// `depth` only writes it (no fragment stage, no constants); `over_depth`
// shades only the samples where a `depth` draw of the same triangles left
// their own depth, and writes none.
enum class StageDepth { lit, depth, over_depth };
// The desk stage with its kind, mood, lamp and shading class fixed.
gpu::RenderPipeline stage_pipeline(const gpu::Device& device, const Layouts& layouts, uint32_t msaa,
                                   const std::vector<int32_t>& constants, StageDepth how = StageDepth::lit);
// The lit body ("phone") or its floor reflection ("reflection body") with
// its shading class, clay and dark look fixed (Variants.h).
gpu::RenderPipeline body_pipeline(const gpu::Device& device, const Layouts& layouts, uint32_t msaa, bool reflection,
                                  const std::vector<int32_t>& constants);
// The visibility pass's body ("body ids": each sample's triangle) or screen
// ("screen ids": none), tested as the scene pass tests them (VisibleChunks.h).
gpu::RenderPipeline body_id_pipeline(const gpu::Device& device, const Layouts& layouts, uint32_t msaa, bool screen);
// The device screen ("screen") or its floor reflection ("reflection
// screen") with the layers it can skip fixed (Variants.h).
gpu::RenderPipeline screen_pipeline(const gpu::Device& device, const Layouts& layouts, uint32_t msaa, bool reflection,
                                    const std::vector<int32_t>& constants);

}  // namespace engine::render
