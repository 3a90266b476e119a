#pragma once
// The render engine behind one renderer: its own GPU device and queue, the
// pipelines of the scene shaders, the output-size targets, the stored scene
// and the encoding of every frame. Used by one thread at a time.
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/envmap/EnvMap.h"
#include "engine/gpu/Device.h"
#include "engine/gpu/Instance.h"
#include "engine/render/EngineConfig.h"
#include "engine/render/PostEffects.h"
#include "engine/render/Resources.h"
#include "engine/scene/SceneStore.h"
#include "engine/util/Result.h"

namespace engine {

// What the last frame did, for tests and diagnostics.
struct FrameReport {
    uint32_t sub_frames = 0;      // 1 for a single sample
    bool lens_blur = false;
    bool bloom = false;
    bool occlusion = false;       // the three occlusion passes ran (else "no occlusion")
    bool downsample = false;
    bool front = false;           // "front titles" received anything
    bool device_drawn = false;    // the primary device was visible
};

class Engine {
public:
    using View = gpu::TextureView;

    // Opens a GPU (KESTRUNE_GPU may force the software renderer) and builds
    // every long-lived resource.
    static Result<std::unique_ptr<Engine>, EngineError> create(EngineConfig config);
    // The same on a device already open. Fails only for a sample count the
    // device cannot draw.
    static Result<std::unique_ptr<Engine>, EngineError> with_device(gpu::Device device, EngineConfig config);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    const EngineConfig& config() const { return config_; }
    const gpu::Device& device() const { return device_; }
    uint32_t width() const { return config_.width; }
    uint32_t height() const { return config_.height; }
    gpu::TextureFormat output_format() const { return config_.output_format; }
    // The scene the set-up operations change; read by every frame.
    SceneStore& scene() { return scene_; }
    const SceneStore& scene() const { return scene_; }
    // Validation messages of the engine's own GPU instance (empty unless
    // validation is on).
    std::shared_ptr<gpu::ValidationLog> validation_log() const;
    const render::Pipelines& pipelines() const { return pipelines_; }
    const FrameReport& last_frame() const { return last_frame_; }

    // A width x height render target (each side at least 1), sampled too.
    View target(const std::string& label, uint32_t width, uint32_t height, gpu::TextureFormat format) const;
    // Blocks until the GPU has finished everything submitted; DeviceLost
    // when the device failed.
    gpu::Status wait() const;

    // One frame into `output`, one sample.
    gpu::Status render(double t, const View& input, const View& output);
    gpu::Status render_blurred(uint32_t max_samples, const View& input, const View& output, double t,
                               double frame_duration);
    gpu::Status render_with_background(uint32_t max_samples, const View& input, const std::optional<View>& background,
                                       const View& output, double t, double frame_duration);
    // Every device frame goes through here: motion-blur sub-frames when the
    // motion needs them, then the post chain into `output`. Submits its work;
    // the caller waits.
    gpu::Status render_multi_duo(uint32_t max_samples, const View& input, const std::optional<View>& outer,
                                 std::span<const std::optional<View>> extras, const std::optional<View>& background,
                                 const View& output, double t, double frame_duration);

    // Replaces the studio light with another map.
    void bind_env(const envmap::EnvMap& map);

private:
    // One sub-frame's uniform data: its own buffer and the group-0 bind
    // groups over it, so sub-frames in flight never share a buffer.
    struct UniformSlot {
        gpu::Buffer globals;
        gpu::BindGroup main;   // with the "occlusion" view
        gpu::BindGroup plain;  // with the "unoccluded" view, for the occlusion passes
    };
    struct Frame;  // what one call of render_multi_duo works with

    Engine(gpu::Device device, EngineConfig config);
    void build();
    void build_targets();
    View env_texture(const envmap::EnvMap& map) const;
    gpu::BindGroup group0(const gpu::Buffer& buffer, const View& occlusion) const;
    void rebuild_group0();
    UniformSlot& slot(size_t i);
    void upload_uniforms(UniformSlot& slot, double t);

    // Frame encoding.
    void encode_scene(gpu::CommandEncoder& encoder, const Frame& frame, const UniformSlot& slot, double t);
    void encode_occlusion(gpu::CommandEncoder& encoder, const Frame& frame, const UniformSlot& slot, bool visible,
                          bool shadow_map_ran);
    bool encode_front(gpu::CommandEncoder& encoder, const Frame& frame, const UniformSlot& slot, double t);
    void draw_mesh(gpu::RenderPassEncoder& pass, const render::GpuMesh& mesh) const;
    gpu::Status submit(gpu::CommandEncoder& encoder);

    // Post effects.
    gpu::BindGroup post_group(const View& a, const View& b, const View& c) const;
    void fullscreen_with(gpu::CommandEncoder& encoder, const gpu::RenderPipeline& pipeline, const View& a,
                         const View& b, const View& c, const View& target, render::PostLoad load,
                         const gpu::BindGroup* group2, double constant, const UniformSlot& slot) const;
    const render::Dof& dof();
    const render::Bloom& bloom();
    const render::MotionBlur& motion_blur();
    // The style's lens blur plus what the camera moves add at t.
    float lens_blur_at(double t) const;
    void encode_post_lens(gpu::CommandEncoder& encoder, const View& scene, const View& front, const View& output,
                          bool allow_lens_blur, double t, const UniformSlot& slot);

    EngineConfig config_;
    std::optional<gpu::Instance> instance_;  // kept open for the device when the engine opened it
    gpu::Device device_;
    SceneStore scene_;

    render::Layouts layouts_;
    render::Samplers samplers_;
    render::Pipelines pipelines_;

    gpu::Buffer outer_globals_;
    View occlusion_depth_, occlusion_raw_, occlusion_, unoccluded_;
    gpu::BindGroup occlusion_group_, occlusion_smoothing_group_;
    View environment_;
    gpu::BindGroup outer_group0_;
    View shadow_map_;
    gpu::BindGroup shadow_map_group_;
    render::GpuMesh stage_mesh_, body_mesh_, screen_mesh_;
    View msaa_color_, depth_;
    View still_input_;
    float still_aspect_ = 1;
    View blurred_video_, duo_inner_soft_, duo_cover_soft_, linear_scene_, front_titles_, black_;

    std::vector<std::unique_ptr<UniformSlot>> slots_;
    std::optional<render::Dof> dof_;
    std::optional<render::Bloom> bloom_;
    std::optional<render::MotionBlur> motion_blur_;
    FrameReport last_frame_;
};

}  // namespace engine
