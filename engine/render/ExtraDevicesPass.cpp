#include "engine/render/ExtraDevicesPass.h"

#include <algorithm>

#include "engine/render/BodyPass.h"
#include "engine/render/DevicePictures.h"

namespace engine::render {

using gpu::BindGroup;
using gpu::RenderPassEncoder;

namespace {

bool extras_shown(const GpuExtraDevice& d, double t) { return extra::is_live(d.config.start, d.config.end, t); }

}  // namespace

void ExtraDevicesPass::set(const ExtraDeviceResources& res, std::vector<ExtraDeviceConfig> configs) {
    moves_.clear();
    for (ExtraDeviceConfig& c : configs) {
        std::erase_if(c.touches, [](const touch::TouchTrack& track) { return track.points.empty(); });
        moves_.push_back(c.device_moves);
    }
    devices_ = build_extra_devices(res, std::move(configs));
}

void ExtraDevicesPass::rebind(const ExtraDeviceResources& res) { rebind_extra_devices(res, devices_); }

void ExtraDevicesPass::upload(const gpu::Queue& queue, double t,
                              const std::function<Globals(const GpuExtraDevice&)>& globals_at) {
    values_.resize(devices_.size());
    for (size_t i = 0; i < devices_.size(); ++i) {
        const GpuExtraDevice& d = devices_[i];
        if (!extras_shown(d, t)) continue;
        const Globals g = globals_at(d);
        queue.write_buffer(d.uniforms, 0, std::as_bytes(std::span(&g, 1)));
        values_[i] = g;
    }
}

std::vector<std::optional<BindGroup>> ExtraDevicesPass::video_groups(
    const gpu::Device& device, const VideoBinding& video, double t,
    std::span<const std::optional<gpu::TextureView>> pictures) const {
    return extra_video_groups(device, video, devices_, t, pictures);
}

std::vector<std::pair<size_t, BindGroup>> ExtraDevicesPass::face_cams(
    const gpu::Device& device, const VideoBinding& video, double t,
    std::span<const std::optional<gpu::TextureView>> pictures) const {
    return extra_face_cam_groups(device, video, devices_, t, pictures);
}

bool ExtraDevicesPass::any_shown(const DeviceDraws& draws) {
    return std::any_of(draws.extra_video.begin(), draws.extra_video.end(), [](const auto& g) { return g.has_value(); });
}

bool ExtraDevicesPass::each_drawn(
    const DeviceDraws& draws, const std::function<bool(std::span<const GpuMesh* const>, const Globals&)>& add) const {
    for (size_t i = 0; i < devices_.size() && i < draws.extra_video.size(); ++i) {
        if (!draws.extra_video[i]) continue;
        if (i >= values_.size()) return false;
        const GpuMesh* meshes[] = {&devices_[i].body, &devices_[i].screen};
        if (!add(meshes, values_[i])) return false;
    }
    return true;
}

void ExtraDevicesPass::draw(RenderPassEncoder& pass, const DeviceDraws& draws, const DeviceDrawing& how,
                            bool general) const {
    bool drawn = false;
    for (size_t i = 0; i < devices_.size() && i < draws.extra_video.size(); ++i) {
        if (!draws.extra_video[i]) continue;
        const GpuExtraDevice& d = devices_[i];
        pass.set_bind_group(0, d.globals);
        if (how.video) pass.set_bind_group(1, *draws.extra_video[i]);
        // The look's switches are the primary's: extra devices read theirs per pixel.
        BodyPass::draw(pass, d.body, *how.body, general ? nullptr : how.bodies, -1, -1, nullptr);
        pass.set_pipeline(*how.screen);
        draw_whole(pass, d.screen);
        if (how.picture && d.picture) {
            pass.set_pipeline(*how.picture_pipeline);
            pass.set_bind_group(1, (*d.picture).*how.picture);
            pass.draw(6);
        }
        drawn = true;
    }
    if (!drawn) return;
    pass.set_bind_group(0, *how.globals);
    if (how.video) pass.set_bind_group(1, *how.video);
}

void ExtraDevicesPass::draw_shadows(RenderPassEncoder& pass, const DeviceDraws& draws, const ShadowPipeline& shadow,
                                    const BindGroup& globals) const {
    bool drawn = false;
    for (size_t i = 0; i < devices_.size() && i < draws.extra_video.size() && i < values_.size(); ++i) {
        if (!draws.extra_video[i]) continue;
        const GpuExtraDevice& d = devices_[i];
        pass.set_bind_group(0, d.globals);
        pass.set_pipeline(shadow(values_[i], d.picture != nullptr));
        if (d.picture) pass.set_bind_group(1, d.picture->outline);
        pass.draw(6);
        drawn = true;
    }
    if (drawn) pass.set_bind_group(0, globals);
}

void ExtraDevicesPass::draw_face_cams(RenderPassEncoder& pass, const gpu::RenderPipeline& pipeline,
                                      const std::vector<std::pair<size_t, BindGroup>>& cams) const {
    if (cams.empty()) return;
    pass.set_pipeline(pipeline);
    for (const auto& [i, group] : cams) {
        pass.set_bind_group(0, devices_[i].globals);
        pass.set_bind_group(1, group);
        pass.draw(6);
    }
}

}  // namespace engine::render
