#pragma once
// The extra devices of a multi-device scene on the GPU: each configured
// device with its meshes, uniform buffer and scene bind group, built when
// the list is set; and the per-frame bind groups that put each device's
// current recording on its screen or into its face-cam bubble.
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "engine/ExtraDeviceConfig.h"
#include "engine/extra/ExtraFit.h"
#include "engine/render/GpuMesh.h"
#include "engine/geometry/PhoneDims.h"
#include "engine/light/EnvTexture.h"

namespace engine {

struct GpuPicture;  // a device model's frame picture on the GPU (the engine core's)

// Bytes of one scene uniform record.
inline constexpr uint64_t kGlobalsBytes = 1936;

struct GpuExtraDevice {
    ExtraDeviceConfig config{};
    mesh::PhoneDims dims{};
    GpuMesh body{};                               // "extra body"
    GpuMesh screen{};                             // "extra screen"
    gpu::Buffer uniforms{};                       // "extra globals <i>", one scene uniform record
    gpu::BindGroup globals{};                     // "globals": uniforms, environment, occlusion
    extra::Crop crop{};                           // the part of the recording on the screen
    std::shared_ptr<const GpuPicture> picture{};  // none unless its model has a frame picture
    float aspect = 1.0f;                          // the screen aspect the device was built for
};

// What a loaded device model gives an extra device.
struct ModelShape {
    const mesh::Mesh* body = nullptr;
    const mesh::Mesh* screen = nullptr;
    mesh::PhoneDims dims{};
    float screen_aspect = 1.0f;
};

// The engine core's parts an extra device is built with.
struct ExtraDeviceResources {
    gpu::Device device;
    gpu::BindGroupLayout globals_layout{};
    EnvBinding env{};
    // The dimensions of a device without a model, at a screen aspect.
    std::function<mesh::PhoneDims(const ExtraDeviceConfig&, float aspect)> dims{};
    std::function<ModelShape(const model::DeviceModel&)> model_shape{};
    std::function<std::shared_ptr<const GpuPicture>(const model::DeviceModel&)> picture{};
};

// One device per config, in order; device i's uniform buffer is "extra globals i".
std::vector<GpuExtraDevice> build_extra_devices(const ExtraDeviceResources& res,
                                                std::vector<ExtraDeviceConfig> configs);

// Rebuilds every device's scene bind group over a new environment.
void rebind_extra_devices(const ExtraDeviceResources& res, std::span<GpuExtraDevice> devices);

// The engine's video bind group layout and what it binds beside the recording.
struct VideoBinding {
    gpu::BindGroupLayout layout{};  // 0 picture, 1 sampler, 2 background, 3 small picture
    gpu::Sampler sampler{};
    gpu::TextureView background{};
    gpu::TextureView small_picture{};
};

// Per device, the "video" bind group that shows its recording on its screen
// at t, or none (face-cam device, not live, no picture in its slot).
std::vector<std::optional<gpu::BindGroup>> extra_video_groups(
    const gpu::Device& device, const VideoBinding& video, std::span<const GpuExtraDevice> devices, double t,
    std::span<const std::optional<gpu::TextureView>> pictures);

// The face-cam devices to draw at t, each with its "face cam video" bind group.
std::vector<std::pair<size_t, gpu::BindGroup>> extra_face_cam_groups(
    const gpu::Device& device, const VideoBinding& video, std::span<const GpuExtraDevice> devices, double t,
    std::span<const std::optional<gpu::TextureView>> pictures);

}  // namespace engine
