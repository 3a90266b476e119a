#include "engine/render/SceneTwin.h"

#include <cmath>

#include "engine/render/EngineSetup.h"
#include "engine/util/Num.h"

namespace engine {

void store_fold_markers(SceneStore& s, std::vector<duo::FoldMarker> markers, bool has_model) {
    s.fold_markers = std::move(markers);
    // The foldable's framing keeps room for every pose the markers reach.
    if (s.style.device_size == DeviceSize::duo && !has_model && !s.style.screen_only) {
        s.dims = s.compute_duo_framing_dims();
    }
}

void store_touches(SceneStore& s, std::vector<touch::TouchTrack> tracks, double offset, float indicator_radius) {
    std::erase_if(tracks, [](const touch::TouchTrack& track) { return track.points.empty(); });
    s.touches = std::move(tracks);
    s.touch_offset = offset;
    s.indicator_radius = indicator_radius;
}

void store_pointer(SceneStore& s, std::optional<touch::TouchTrack> path, float height) {
    if (path && path->points.empty()) path.reset();
    s.pointer = std::move(path);
    s.pointer_height = num::fmax(height, 0.0f);  // NaN gives 0
}

void store_visible_start(SceneStore& s, double start, bool present) {
    s.visible_start = present && std::isfinite(start) ? std::optional(start) : std::nullopt;
}

void store_visible_end(SceneStore& s, std::optional<double> end) {
    // An end that is not a number bounds nothing (an infinite one is kept).
    if (end && std::isnan(*end)) end.reset();
    s.visible_end = end;
}

void store_device_model(SceneStore& s, const model::DeviceModel* model, const ScreenCrop& crop, float screen_aspect) {
    if (model) {
        s.crop = extra::fit_crop(crop, screen_aspect, model->screen_aspect);
        s.screen_aspect = model->screen_aspect;
        s.dims = model->dims;
        s.has_model = true;
    } else {
        s.crop = crop;
        s.screen_aspect = screen_aspect;
        s.has_model = false;
        s.refresh_dims();
    }
}

bool store_style(SceneStore& s, const Style& style, bool has_model) {
    const bool geometry_same = same_geometry(s.style, style);
    s.style = style;
    if (geometry_same || has_model) return false;
    s.refresh_dims();
    return true;
}

ExtraShape extra_shape_for(const ExtraDeviceConfig& c) {
    const float a = extra::built_aspect(c.screen_aspect);
    const extra::Crop crop{c.crop_x, c.crop_y, c.crop_w, c.crop_h};
    if (c.model) return {c.model->dims, extra::fit_crop(crop, a, c.model->screen_aspect), c.model->screen_aspect, true};
    return {extra_dims(c, a), crop, a, false};
}

SceneTwin::SceneTwin(SceneStore scene, ScreenCrop crop, float screen_aspect,
                     std::shared_ptr<const model::DeviceModel> model, std::vector<Extra> extras)
    : scene_(std::move(scene)),
      crop_(crop),
      screen_aspect_(screen_aspect),
      model_(std::move(model)),
      extras_(std::move(extras)) {}

void SceneTwin::set_device_model(std::shared_ptr<const model::DeviceModel> model) {
    if (model == model_) return;
    store_device_model(scene_, model.get(), crop_, screen_aspect_);
    model_ = std::move(model);
}

void SceneTwin::set_extra_devices(std::vector<ExtraDeviceConfig> devices) {
    extras_.clear();
    extras_.reserve(devices.size());
    for (ExtraDeviceConfig& c : devices) {
        ExtraShape shape = extra_shape_for(c);
        extras_.push_back({std::move(c), shape});
    }
}

std::optional<Globals> SceneTwin::extra_globals_for_query(size_t index, double t) const {
    if (index >= extras_.size()) return std::nullopt;
    const Extra& d = extras_[index];
    if (!extra::is_live(d.config.start, d.config.end, t) || d.config.face_cam) return std::nullopt;
    const SceneState state = scene_.scene_state_for(t, scene_.aspect());
    return extra_globals(scene_, d.config, d.shape, state.globals, state, t);
}

std::optional<Point2> SceneTwin::extra_frame_point(size_t index, double t, float x, float y) const {
    const auto g = extra_globals_for_query(index, t);
    if (!g) return std::nullopt;
    return frame_point_on(extra_screen_view(extras_[index].shape, *g), x, y);
}

std::optional<Point2> SceneTwin::extra_screen_point(size_t index, double t, float x, float y) const {
    const auto g = extra_globals_for_query(index, t);
    if (!g) return std::nullopt;
    return screen_point_on(extra_screen_view(extras_[index].shape, *g), x, y);
}

std::optional<float> SceneTwin::focus_at(double t, float x, float y) const {
    std::vector<FocusBody> bodies;
    std::optional<SceneState> state;
    for (const Extra& d : extras_) {
        if (!extra::is_live(d.config.start, d.config.end, t) || d.config.face_cam) continue;
        if (!state) state = scene_.scene_state_for(t, scene_.aspect());
        bodies.push_back({extra_pose(scene_, d.config, *state, t).model, d.shape.dims});
    }
    return scene_.focus_at(t, x, y, bodies);
}

}  // namespace engine
