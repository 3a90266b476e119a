#include "engine/extra/GpuExtraDevice.h"

#include <string>

#include "engine/geometry/PhoneMesh.h"

namespace engine {

namespace {

GpuExtraDevice build_one(const ExtraDeviceResources& res, ExtraDeviceConfig c, size_t index) {
    GpuExtraDevice d;
    const float a = extra::built_aspect(c.screen_aspect);
    const extra::Crop crop{c.crop_x, c.crop_y, c.crop_w, c.crop_h};
    if (c.model && res.model_shape) {
        const ModelShape m = res.model_shape(*c.model);
        d.dims = m.dims;
        d.body = upload_mesh(res.device, *m.body, "extra body", Shading::body);
        d.screen = upload_mesh(res.device, *m.screen, "extra screen");
        // The recording fills the model's screen without distortion, centred.
        d.crop = extra::fit_crop(crop, a, m.screen_aspect);
        d.aspect = m.screen_aspect;
        if (res.picture) d.picture = res.picture(*c.model);
    } else {
        d.dims = res.dims(c, a);
        d.body = upload_mesh(res.device, mesh::phone_body_island(d.dims, c.device_color, c.device_logo, {0, 0, 0}),
                             "extra body", Shading::body);
        d.screen = upload_mesh(res.device, mesh::phone_screen(d.dims), "extra screen");
        d.crop = crop;
        d.aspect = a;
    }
    d.uniforms = res.device.create_buffer({"extra globals " + std::to_string(index), kGlobalsBytes,
                                           gpu::BufferUsage::Uniform | gpu::BufferUsage::CopyDst});
    d.globals = globals_bind_group(res.device, res.globals_layout, d.uniforms, res.env);
    d.config = std::move(c);
    return d;
}

std::vector<extra::Presence> presence(std::span<const GpuExtraDevice> devices) {
    std::vector<extra::Presence> out;
    out.reserve(devices.size());
    for (const GpuExtraDevice& d : devices)
        out.push_back({d.config.face_cam.has_value(), d.config.start, d.config.end});
    return out;
}

std::vector<bool> filled(std::span<const std::optional<gpu::TextureView>> pictures) {
    std::vector<bool> out;
    out.reserve(pictures.size());
    for (const auto& p : pictures) out.push_back(p.has_value() && static_cast<bool>(*p));
    return out;
}

gpu::BindGroup video_group(const gpu::Device& device, const VideoBinding& video, const gpu::TextureView& picture,
                           const char* label) {
    return device.create_bind_group(
        {label, video.layout, {{0, picture}, {1, video.sampler}, {2, video.background}, {3, video.small_picture}}});
}

}  // namespace

std::vector<GpuExtraDevice> build_extra_devices(const ExtraDeviceResources& res,
                                                std::vector<ExtraDeviceConfig> configs) {
    std::vector<GpuExtraDevice> out;
    out.reserve(configs.size());
    for (size_t i = 0; i < configs.size(); ++i) out.push_back(build_one(res, std::move(configs[i]), i));
    return out;
}

void rebind_extra_devices(const ExtraDeviceResources& res, std::span<GpuExtraDevice> devices) {
    for (GpuExtraDevice& d : devices)
        d.globals = globals_bind_group(res.device, res.globals_layout, d.uniforms, res.env);
}

std::vector<std::optional<gpu::BindGroup>> extra_video_groups(
    const gpu::Device& device, const VideoBinding& video, std::span<const GpuExtraDevice> devices, double t,
    std::span<const std::optional<gpu::TextureView>> pictures) {
    const std::vector<bool> shown = extra::screen_video_at(presence(devices), filled(pictures), t);
    std::vector<std::optional<gpu::BindGroup>> out(devices.size());
    for (size_t j = 0; j < devices.size(); ++j) {
        if (shown[j]) out[j] = video_group(device, video, *pictures[j], "video");
    }
    return out;
}

std::vector<std::pair<size_t, gpu::BindGroup>> extra_face_cam_groups(
    const gpu::Device& device, const VideoBinding& video, std::span<const GpuExtraDevice> devices, double t,
    std::span<const std::optional<gpu::TextureView>> pictures) {
    std::vector<std::pair<size_t, gpu::BindGroup>> out;
    for (size_t j : extra::face_cams_at(presence(devices), filled(pictures), t)) {
        out.emplace_back(j, video_group(device, video, *pictures[j], "face cam video"));
    }
    return out;
}

}  // namespace engine
