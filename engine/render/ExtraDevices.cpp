// The engine's side of the extra devices: what they are built and bound
// with, their uniforms from the scene at each sub-frame, and the questions
// about them that need the scene (points on their screens, focus, the
// stage's companion stand). Their GPU state and drawing: ExtraDevicesPass.
#include "engine/render/EngineFrame.h"
#include "engine/render/ExtraDeviceState.h"

namespace engine {

using gpu::CommandEncoder;

namespace {

ExtraShape extra_shape_of(const GpuExtraDevice& d) { return {d.dims, d.crop, d.aspect, d.config.model != nullptr}; }

bool extra_shown(const GpuExtraDevice& d, double t) { return extra::is_live(d.config.start, d.config.end, t); }

}  // namespace

ExtraDeviceResources Engine::extra_resources() const {
    ExtraDeviceResources res{device_, layouts_.globals, {environment_, samplers_.environment, occlusion_pass_.light()}, {}, {}, {}};
    res.dims = [](const ExtraDeviceConfig& c, float a) { return extra_dims(c, a); };
    res.model_shape = [](const model::DeviceModel& m) {
        return ModelShape{&m.body, &m.screen, m.dims, m.screen_aspect};
    };
    res.picture = [this](const model::DeviceModel& m) -> std::shared_ptr<const GpuPicture> {
        auto picture = gpu_picture(device_, device_.queue(), layouts_.overlay, samplers_.device_picture, m);
        if (!picture) return nullptr;
        return std::make_shared<const GpuPicture>(std::move(*picture));
    };
    return res;
}

void Engine::set_extra_devices(std::vector<ExtraDeviceConfig> devices) {
    forget_drawn();
    extras_.set(extra_resources(), std::move(devices));
    sync_stage_mesh();
}

Globals Engine::extra_globals_at(const GpuExtraDevice& device, const Globals& frame, const SceneState& state,
                                 double t) const {
    return extra_globals(scene_, device.config, extra_shape_of(device), frame, state, t);
}

void Engine::upload_devices(const SceneState& state, double t, bool cover_view) {
    if (foldable_in_use()) upload_cover(state.globals, t, cover_view);
    extras_.upload(device_.queue(), t,
                   [&](const GpuExtraDevice& d) { return extra_globals_at(d, state.globals, state, t); });
}

VideoBinding Engine::extra_video_binding() const {
    return {layouts_.video, samplers_.video, still_input_, blurred_video_};
}

render::DeviceDraws Engine::prepare_devices(CommandEncoder& encoder, const Frame& frame, const UniformSlot& s,
                                            double t) {
    render::DeviceDraws draws;
    draws.extra_video = extras_.video_groups(device_, extra_video_binding(), t, frame.extras);
    prepare_foldable(encoder, s, frame, t, draws);
    return draws;
}

std::vector<std::pair<size_t, gpu::BindGroup>> Engine::face_cams_due(const Frame& frame, double t) const {
    return extras_.face_cams(device_, extra_video_binding(), t, frame.extras);
}

std::optional<Globals> Engine::extra_globals_for_query(size_t index, double t) const {
    if (index >= extras_.devices().size()) return std::nullopt;
    const GpuExtraDevice& d = extras_.devices()[index];
    if (!extra_shown(d, t) || d.config.face_cam) return std::nullopt;
    const SceneState state = scene_.scene_state_for(t, scene_.aspect());
    return extra_globals_at(d, state.globals, state, t);
}

std::optional<Point2> Engine::extra_frame_point(size_t index, double t, float x, float y) const {
    const auto g = extra_globals_for_query(index, t);
    if (!g) return std::nullopt;
    return frame_point_on(extra_screen_view(extra_shape_of(extras_.devices()[index]), *g), x, y);
}

std::optional<Point2> Engine::extra_screen_point(size_t index, double t, float x, float y) const {
    const auto g = extra_globals_for_query(index, t);
    if (!g) return std::nullopt;
    return screen_point_on(extra_screen_view(extra_shape_of(extras_.devices()[index]), *g), x, y);
}

std::vector<StageCompanion> Engine::stage_companions() const {
    std::vector<StageCompanion> out;
    out.reserve(extras_.devices().size());
    for (const GpuExtraDevice& d : extras_.devices()) {
        const ExtraDeviceConfig& c = d.config;
        out.push_back({c.face_cam.has_value(), c.screen_only, d.dims, d.aspect, c.pos_x, c.pos_y, c.pos_z, c.scale,
                       c.yaw_deg});
    }
    return out;
}

std::vector<FocusBody> Engine::extra_focus_bodies(double t) const {
    std::vector<FocusBody> out;
    std::optional<SceneState> state;
    for (const GpuExtraDevice& d : extras_.devices()) {
        if (!extra_shown(d, t) || d.config.face_cam) continue;
        if (!state) state = scene_.scene_state_for(t, scene_.aspect());
        out.push_back({extra_pose(scene_, d.config, *state, t).model, d.dims});
    }
    return out;
}

SceneTwin Engine::twin() const {
    std::vector<SceneTwin::Extra> extras;
    extras.reserve(extras_.devices().size());
    for (const GpuExtraDevice& d : extras_.devices()) extras.push_back({d.config, extra_shape_of(d)});
    return SceneTwin(scene_, config_.crop, config_.screen_aspect, setup_.model, std::move(extras));
}

void Engine::rebind_extras() { extras_.rebind(extra_resources()); }

}  // namespace engine
