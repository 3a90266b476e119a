#pragma once
// The extra devices' GPU state: each configured device's meshes, uniform
// buffer and scene group (built when the list is set, rebound when the light
// changes), the uniforms last written for each, and how they are drawn: in
// the scene passes beside the primary device, as floor shadows, and as
// face-cam bubbles in front.
#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "engine/ExtraDeviceConfig.h"
#include "engine/extra/GpuExtraDevice.h"
#include "engine/gpu/Device.h"
#include "engine/gpu/RenderPass.h"
#include "engine/render/DeviceLayers.h"
#include "engine/render/Resources.h"
#include "engine/scene/Globals.h"

namespace engine::render {

class ExtraDevicesPass {
public:
    // One device per configuration, in list order; touch tracks without
    // points are dropped.
    void set(const ExtraDeviceResources& res, std::vector<ExtraDeviceConfig> configs);
    // Every device's scene group made anew over `res`' light.
    void rebind(const ExtraDeviceResources& res);

    const std::vector<GpuExtraDevice>& devices() const { return devices_; }
    bool empty() const { return devices_.empty(); }
    // Each device's own moves, for the motion-blur plan.
    const std::vector<std::vector<camera::CameraMove>>& moves() const { return moves_; }

    // Writes `globals_at(device)` as the uniforms of every device shown at t.
    void upload(const gpu::Queue& queue, double t, const std::function<Globals(const GpuExtraDevice&)>& globals_at);

    // Per device, the group that shows its recording at t in the scene
    // passes, and the face-cam devices with theirs.
    std::vector<std::optional<gpu::BindGroup>> video_groups(
        const gpu::Device& device, const VideoBinding& video, double t,
        std::span<const std::optional<gpu::TextureView>> pictures) const;
    std::vector<std::pair<size_t, gpu::BindGroup>> face_cams(
        const gpu::Device& device, const VideoBinding& video, double t,
        std::span<const std::optional<gpu::TextureView>> pictures) const;
    static bool any_shown(const DeviceDraws& draws);

    // Hands `add` each device drawn in the scene passes with the uniforms
    // last written for it; false as soon as `add` fails or a device has none.
    bool each_drawn(const DeviceDraws& draws,
                    const std::function<bool(std::span<const GpuMesh* const>, const Globals&)>& add) const;

    // Every device drawn in the scene passes, with `how`'s pipelines (the
    // body run by run unless `general`); `how`'s groups are set back after.
    void draw(gpu::RenderPassEncoder& pass, const DeviceDraws& draws, const DeviceDrawing& how, bool general) const;
    // Their floor shadows, each with the pipeline `shadow` picks for its own
    // uniforms (`picture`: from its device picture's outline); `globals` set
    // back after.
    using ShadowPipeline = std::function<const gpu::RenderPipeline&(const Globals& values, bool picture)>;
    void draw_shadows(gpu::RenderPassEncoder& pass, const DeviceDraws& draws, const ShadowPipeline& shadow,
                      const gpu::BindGroup& globals) const;
    void draw_face_cams(gpu::RenderPassEncoder& pass, const gpu::RenderPipeline& pipeline,
                        const std::vector<std::pair<size_t, gpu::BindGroup>>& cams) const;

private:
    std::vector<GpuExtraDevice> devices_;
    std::vector<Globals> values_;  // each shown device's uniforms, as last uploaded
    std::vector<std::vector<camera::CameraMove>> moves_;
};

}  // namespace engine::render
