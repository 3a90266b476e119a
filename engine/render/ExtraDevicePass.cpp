// Extra devices in the scene: built when the list is set, their uniforms
// written for every sub-frame they are shown in, and drawn in each scene
// pass beside the primary device or, with a face cam, as a bubble in front.
#include <algorithm>

#include "engine/render/EngineFrame.h"
#include "engine/render/ExtraDeviceState.h"

namespace engine {

using gpu::BindGroup;
using gpu::CommandEncoder;
using gpu::IndexFormat;
using gpu::RenderPassEncoder;

namespace {

ExtraShape shape_of(const GpuExtraDevice& d) { return {d.dims, d.crop, d.aspect, d.config.model != nullptr}; }

void draw_extra_mesh(RenderPassEncoder& pass, const GpuMesh& mesh) {
    if (mesh.index_count == 0) return;
    pass.set_vertex_buffer(0, mesh.vertices);
    pass.set_index_buffer(mesh.indices, IndexFormat::Uint32);
    pass.draw_indexed(mesh.index_count);
}

bool shown(const GpuExtraDevice& d, double t) { return extra::is_live(d.config.start, d.config.end, t); }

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
    extra_moves_.clear();
    for (ExtraDeviceConfig& c : devices) {
        std::erase_if(c.touches, [](const touch::TouchTrack& track) { return track.points.empty(); });
        extra_moves_.push_back(c.device_moves);
    }
    extras_ = build_extra_devices(extra_resources(), std::move(devices));
    sync_stage_mesh();
}

Globals Engine::extra_globals_at(const GpuExtraDevice& device, const Globals& frame, const SceneState& state,
                                 double t) const {
    return extra_globals(scene_, device.config, shape_of(device), frame, state, t);
}

void Engine::upload_devices(const SceneState& state, double t, bool cover_view) {
    if (foldable_in_use()) upload_cover(state.globals, t, cover_view);
    extra_values_.resize(extras_.size());
    for (size_t i = 0; i < extras_.size(); ++i) {
        const GpuExtraDevice& d = extras_[i];
        if (!shown(d, t)) continue;
        const Globals g = extra_globals_at(d, state.globals, state, t);
        device_.queue().write_buffer(d.uniforms, 0, std::as_bytes(std::span(&g, 1)));
        extra_values_[i] = g;
    }
}

VideoBinding Engine::extra_video_binding() const {
    return {layouts_.video, samplers_.video, still_input_, blurred_video_};
}

render::DeviceDraws Engine::prepare_devices(CommandEncoder& encoder, const Frame& frame, const UniformSlot& s,
                                            double t) {
    render::DeviceDraws draws;
    draws.extra_video = extra_video_groups(device_, extra_video_binding(), extras_, t, frame.extras);
    prepare_foldable(encoder, s, frame, t, draws);
    return draws;
}

void Engine::draw_extras(RenderPassEncoder& pass, const render::DeviceDraws& draws, const DeviceDrawing& how) const {
    bool drawn = false;
    for (size_t i = 0; i < extras_.size() && i < draws.extra_video.size(); ++i) {
        if (!draws.extra_video[i]) continue;
        const GpuExtraDevice& d = extras_[i];
        pass.set_bind_group(0, d.globals);
        if (how.video) pass.set_bind_group(1, *draws.extra_video[i]);
        draw_body(pass, d.body, how, false);
        pass.set_pipeline(*how.screen);
        draw_extra_mesh(pass, d.screen);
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

void Engine::draw_extra_shadows(RenderPassEncoder& pass, const render::DeviceDraws& draws,
                                const BindGroup& globals) const {
    bool drawn = false;
    for (size_t i = 0; i < extras_.size() && i < draws.extra_video.size(); ++i) {
        if (!draws.extra_video[i]) continue;
        const GpuExtraDevice& d = extras_[i];
        pass.set_bind_group(0, d.globals);
        if (d.picture) {
            pass.set_pipeline(pipelines_.device_picture_shadow);
            pass.set_bind_group(1, d.picture->outline);
        } else {
            pass.set_pipeline(pipelines_.shadow);
        }
        pass.draw(6);
        drawn = true;
    }
    if (drawn) pass.set_bind_group(0, globals);
}

bool Engine::any_extra_shown(const render::DeviceDraws& draws) const {
    return std::any_of(draws.extra_video.begin(), draws.extra_video.end(), [](const auto& g) { return g.has_value(); });
}

std::vector<std::pair<size_t, BindGroup>> Engine::face_cams_due(const Frame& frame, double t) const {
    return extra_face_cam_groups(device_, extra_video_binding(), extras_, t, frame.extras);
}

void Engine::draw_face_cams(RenderPassEncoder& pass, const std::vector<std::pair<size_t, BindGroup>>& cams) const {
    if (cams.empty()) return;
    pass.set_pipeline(pipelines_.face_cam);
    for (const auto& [i, group] : cams) {
        pass.set_bind_group(0, extras_[i].globals);
        pass.set_bind_group(1, group);
        pass.draw(6);
    }
}

std::optional<Globals> Engine::extra_globals_for_query(size_t index, double t) const {
    if (index >= extras_.size()) return std::nullopt;
    const GpuExtraDevice& d = extras_[index];
    if (!shown(d, t) || d.config.face_cam) return std::nullopt;
    const SceneState state = scene_.scene_state_for(t, scene_.aspect());
    return extra_globals_at(d, state.globals, state, t);
}

std::optional<Point2> Engine::extra_frame_point(size_t index, double t, float x, float y) const {
    const auto g = extra_globals_for_query(index, t);
    if (!g) return std::nullopt;
    return frame_point_on(extra_screen_view(shape_of(extras_[index]), *g), x, y);
}

std::optional<Point2> Engine::extra_screen_point(size_t index, double t, float x, float y) const {
    const auto g = extra_globals_for_query(index, t);
    if (!g) return std::nullopt;
    return screen_point_on(extra_screen_view(shape_of(extras_[index]), *g), x, y);
}

std::vector<StageCompanion> Engine::stage_companions() const {
    std::vector<StageCompanion> out;
    out.reserve(extras_.size());
    for (const GpuExtraDevice& d : extras_) {
        const ExtraDeviceConfig& c = d.config;
        out.push_back({c.face_cam.has_value(), c.screen_only, d.dims, d.aspect, c.pos_x, c.pos_y, c.pos_z, c.scale,
                       c.yaw_deg});
    }
    return out;
}

std::vector<FocusBody> Engine::extra_focus_bodies(double t) const {
    std::vector<FocusBody> out;
    std::optional<SceneState> state;
    for (const GpuExtraDevice& d : extras_) {
        if (!shown(d, t) || d.config.face_cam) continue;
        if (!state) state = scene_.scene_state_for(t, scene_.aspect());
        out.push_back({extra_pose(scene_, d.config, *state, t).model, d.dims});
    }
    return out;
}

void Engine::rebind_extras() { rebind_extra_devices(extra_resources(), extras_); }

}  // namespace engine
