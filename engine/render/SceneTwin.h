#pragma once
// A renderer's scene without its GPU side: it takes the engine's set-up
// operations and answers the engine's questions about points, outlines,
// focus and the baked motion exactly as the engine would, so they can be
// asked while the engine draws a frame. The scene halves of the engine's
// set-ups are the functions below, which the engine calls too.
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "engine/ExtraDeviceConfig.h"
#include "engine/model/DeviceModel.h"
#include "engine/render/EngineConfig.h"
#include "engine/render/ExtraDeviceState.h"
#include "engine/scene/SceneStore.h"

namespace engine {

// The scene halves of the engine's set-ups.
void store_fold_markers(SceneStore& s, std::vector<duo::FoldMarker> markers, bool has_model);
void store_touches(SceneStore& s, std::vector<touch::TouchTrack> tracks, double offset, float indicator_radius);
void store_pointer(SceneStore& s, std::optional<touch::TouchTrack> path, float height);
void store_visible_start(SceneStore& s, double start, bool present);
void store_visible_end(SceneStore& s, std::optional<double> end);
// `crop` and `screen_aspect`: the recording's, used without a model.
void store_device_model(SceneStore& s, const model::DeviceModel* model, const ScreenCrop& crop, float screen_aspect);
// True when the device's dimensions were computed again (its meshes follow).
bool store_style(SceneStore& s, const Style& style, bool has_model);
// What an extra device is built as, from its configuration alone.
ExtraShape extra_shape_for(const ExtraDeviceConfig& c);

class SceneTwin {
public:
    struct Extra {
        ExtraDeviceConfig config;
        ExtraShape shape;
    };

    SceneTwin(SceneStore scene, ScreenCrop crop, float screen_aspect, std::shared_ptr<const model::DeviceModel> model,
              std::vector<Extra> extras);

    SceneStore& scene() { return scene_; }
    const SceneStore& scene() const { return scene_; }

    void set_camera_moves(std::vector<camera::CameraMove> moves) { scene_.camera_moves = std::move(moves); }
    void set_device_moves(std::vector<camera::CameraMove> moves) { scene_.device_moves = std::move(moves); }
    void set_censors(std::vector<CensorRegion> regions) { scene_.censors = std::move(regions); }
    void set_highlights(std::vector<ScreenHighlight> highlights) { scene_.highlights = std::move(highlights); }
    void set_transitions(std::vector<transition::DeviceTransition> t) { scene_.transitions = std::move(t); }
    void set_rotation_markers(std::vector<RotationMarker> markers) { scene_.rotation_markers = std::move(markers); }
    void set_fold_markers(std::vector<duo::FoldMarker> markers) {
        store_fold_markers(scene_, std::move(markers), model_ != nullptr);
    }
    void set_touches(std::vector<touch::TouchTrack> tracks, double offset, float indicator_radius) {
        store_touches(scene_, std::move(tracks), offset, indicator_radius);
    }
    void set_pointer(std::optional<touch::TouchTrack> path, float height) {
        store_pointer(scene_, std::move(path), height);
    }
    void set_preset(motion::Preset preset) { scene_.preset = preset; }
    void set_outer_screen_info(float, uint32_t) {}  // the cover screen's picture: no geometry
    void set_primary_placement(float x, float y, float z, float scale) { scene_.placement = {x, y, z, scale}; }
    void set_primary_visible_start(double start, bool present) { store_visible_start(scene_, start, present); }
    void set_primary_visible_end(std::optional<double> end) { store_visible_end(scene_, end); }
    void set_device_model(std::shared_ptr<const model::DeviceModel> model);
    void set_style(const Style& style) { store_style(scene_, style, model_ != nullptr); }
    void set_background(BackgroundMode mode, const std::optional<BackgroundImage>& image, Rgb top, Rgb bottom) {
        scene_.background = mode;
        scene_.bg_top = top;
        scene_.bg_bottom = bottom;
        const bool usable = image && image->width > 0 && image->height > 0;
        scene_.bg_image_aspect = usable ? float(image->width) / float(image->height) : 1.0f;
    }
    template <class Map>
    void set_environment_hdr(const std::shared_ptr<Map>& map) {
        scene_.custom_env = map != nullptr;
    }
    template <class Layers>
    void set_overlays(Layers&&) {}  // titles never move a device
    void set_extra_devices(std::vector<ExtraDeviceConfig> devices);

    std::optional<Point2> extra_frame_point(size_t index, double t, float x, float y) const;
    std::optional<Point2> extra_screen_point(size_t index, double t, float x, float y) const;
    std::optional<float> focus_at(double t, float x, float y) const;

private:
    std::optional<Globals> extra_globals_for_query(size_t index, double t) const;

    SceneStore scene_;
    ScreenCrop crop_;
    float screen_aspect_ = 1;
    std::shared_ptr<const model::DeviceModel> model_;
    std::vector<Extra> extras_;
};

}  // namespace engine
