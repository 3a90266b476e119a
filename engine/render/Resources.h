#pragma once
// The long-lived GPU objects of an engine, grouped the way its passes use
// them. Everything here is made once, at construction.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/geometry/Mesh.h"
#include "engine/gpu/Device.h"

namespace engine::render {

// Bind group layouts and the pipeline layouts made of them.
struct Layouts {
    gpu::BindGroupLayout globals;           // group 0: Globals, environment, its sampler, occlusion
    gpu::BindGroupLayout video;             // group 1: recording, sampler, background, small average
    gpu::BindGroupLayout occlusion_inputs;  // group 1: device depth, raw occlusion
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

// The 22 scene pipelines, in the order they are built.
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

    // Every pipeline's label, in build order.
    std::vector<std::string> labels() const;
};

// A mesh on the GPU: 56-byte vertices and u32 triangle-list indices.
struct GpuMesh {
    gpu::Buffer vertices;
    gpu::Buffer indices;
    uint32_t index_count = 0;
};

Layouts make_layouts(const gpu::Device& device);
Samplers make_samplers(const gpu::Device& device);

// The pipelines in two steps, as the engine builds them: those before the
// device pass ("bg" to "shadow map stage"), then the rest.
void make_scene_pipelines(const gpu::Device& device, const Layouts& layouts, uint32_t msaa, Pipelines& out);
void make_device_pipelines(const gpu::Device& device, const Layouts& layouts, uint32_t msaa, Pipelines& out);
void make_output_pipelines(const gpu::Device& device, const Layouts& layouts, gpu::TextureFormat output_format,
                           Pipelines& out);

// A full-screen pipeline (vs_bg, no vertex buffer, one colour target, one
// sample, no depth) over the layouts given.
gpu::RenderPipeline fullscreen_pipeline(const gpu::Device& device, const std::vector<gpu::BindGroupLayout>& layouts,
                                        const std::string& label, const std::string& fragment,
                                        gpu::TextureFormat format, std::optional<gpu::BlendState> blend = {});

// An empty mesh uploads as null buffers with no indices.
GpuMesh upload_mesh(const gpu::Device& device, const mesh::Mesh& mesh, const std::string& label);

}  // namespace engine::render
