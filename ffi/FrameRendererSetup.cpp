#include "ffi/FrameRendererSetup.h"

#include <functional>
#include <memory>
#include <string_view>
#include <variant>

#include "OstrelBindings/RenderSettings.h"
#include "engine/envmap/EnvMap.h"
#include "ffi/CameraConversion.h"
#include "ffi/DeviceLayerConversion.h"
#include "ffi/DeviceModels.h"
#include "ffi/EnvironmentMaps.h"
#include "ffi/FrameRendererCore.h"
#include "ffi/MarkerConversion.h"
#include "ffi/OverlayConversion.h"
#include "ffi/RenderErrors.h"
#include "ffi/ScreenConversion.h"
#include "ffi/Settings.h"
#include "ffi/StyleConversion.h"

namespace ffi {

namespace {

using EnvPtr = std::shared_ptr<const engine::envmap::EnvMap>;

// Applies `apply` to the renderer's engine under its lock, holding the
// call's reference for the whole call, and keeps it to set up a rebuilt
// engine the same way (so it captures values, never references).
// A twin takes the same set-up at once and keeps nothing for a rebuild.
template <class Apply>
void set_up(uint64_t handle, std::string_view key, Apply apply) {
    HandleRef<RendererObject> object(handle);
    PoisonMutex::Guard guard(object->lock);
    if (object->twin) {
        apply(*object->twin);
        return;
    }
    object->set_up(key, std::function<void(engine::Engine&)>(std::move(apply)));
}

// The reference is taken before any conversion, so a renderer released on
// another thread stays alive while this call prepares its values.
template <class Prepare, class Apply>
void prepare_then_apply(uint64_t handle, std::string_view key, Prepare&& prepare, Apply apply) {
    HandleRef<RendererObject> object(handle);
    auto value = prepare();
    PoisonMutex::Guard guard(object->lock);
    if (object->twin) {
        apply(*object->twin, std::move(value));
        return;
    }
    object->set_up(key, [apply, value = std::move(value)](engine::Engine& e) { apply(e, value); });
}

}  // namespace

void frame_renderer_set_camera_moves(uint64_t handle, const std::vector<ostrel::CameraMove>& moves) {
    prepare_then_apply(
        handle, "set_camera_moves", [&] { return to_engine_moves(moves); },
        [](auto& e, auto v) { e.set_camera_moves(std::move(v)); });
}

void frame_renderer_set_device_moves(uint64_t handle, const std::vector<ostrel::CameraMove>& moves) {
    prepare_then_apply(
        handle, "set_device_moves", [&] { return to_engine_moves(moves); },
        [](auto& e, auto v) { e.set_device_moves(std::move(v)); });
}

void frame_renderer_set_censors(uint64_t handle, std::span<const ostrel::CensorRegion> regions) {
    prepare_then_apply(
        handle, "set_censors", [&] { return to_engine_censors(regions); },
        [](auto& e, auto v) { e.set_censors(std::move(v)); });
}

void frame_renderer_set_highlights(uint64_t handle, std::span<const ostrel::ScreenHighlight> highlights) {
    prepare_then_apply(
        handle, "set_highlights", [&] { return to_engine_highlights(highlights); },
        [](auto& e, auto v) { e.set_highlights(std::move(v)); });
}

void frame_renderer_set_transitions(uint64_t handle, std::span<const ostrel::Transition> transitions) {
    prepare_then_apply(
        handle, "set_transitions", [&] { return to_engine_transitions(transitions); },
        [](auto& e, auto v) { e.set_transitions(std::move(v)); });
}

void frame_renderer_set_rotation_markers(uint64_t handle, std::span<const ostrel::RotationMarker> markers) {
    prepare_then_apply(
        handle, "set_rotation_markers", [&] { return to_engine_rotation_markers(markers); },
        [](auto& e, auto v) { e.set_rotation_markers(std::move(v)); });
}

void frame_renderer_set_fold_markers(uint64_t handle, std::span<const ostrel::FoldMarker> markers) {
    prepare_then_apply(
        handle, "set_fold_markers", [&] { return to_engine_fold_markers(markers); },
        [](auto& e, auto v) { e.set_fold_markers(std::move(v)); });
}

void frame_renderer_set_touches(uint64_t handle, std::span<const ostrel::TouchTrack> tracks, double offset,
                                float indicator_radius) {
    prepare_then_apply(
        handle, "set_touches", [&] { return to_engine_tracks(tracks); },
        [offset, indicator_radius](auto& e, auto v) {
            e.set_touches(std::move(v), offset, indicator_radius);
        });
}

void frame_renderer_set_pointer(uint64_t handle, const std::optional<ostrel::TouchTrack>& path, float height) {
    prepare_then_apply(
        handle, "set_pointer",
        [&]() -> std::optional<engine::touch::TouchTrack> {
            if (!path) return std::nullopt;
            auto tracks = to_engine_tracks(std::span(&*path, 1));
            if (tracks.empty()) return engine::touch::TouchTrack{};
            return std::move(tracks.front());
        },
        [height](auto& e, auto v) { e.set_pointer(std::move(v), height); });
}

void frame_renderer_set_overlays(uint64_t handle, std::span<const ostrel::OverlayLayer> layers) {
    prepare_then_apply(
        handle, "set_overlays", [&] { return to_engine_overlays(layers); },
        [](auto& e, auto v) { e.set_overlays(std::move(v)); });
}

void frame_renderer_set_extra_devices(uint64_t handle, std::span<const ostrel::DeviceLayerConfig> devices) {
    // Each layer's model comes from the process-wide store, before the renderer's lock.
    prepare_then_apply(
        handle, "set_extra_devices",
        [&] { return to_engine_layers(devices, [](std::string_view id) { return device_model(id); }); },
        [](auto& e, auto v) { e.set_extra_devices(std::move(v)); });
}

void frame_renderer_set_preset(uint64_t handle, ostrel::MotionPreset preset) {
    prepare_then_apply(
        handle, "set_preset", [&] { return static_cast<engine::motion::Preset>(engine_preset_number(preset)); },
        [](auto& e, engine::motion::Preset p) { e.set_preset(p); });
}

void frame_renderer_set_outer_screen_info(uint64_t handle, float screen_aspect, uint32_t input_quarter_turns) {
    set_up(handle, "set_outer_screen_info",
           [=](auto& e) { e.set_outer_screen_info(screen_aspect, input_quarter_turns); });
}

void frame_renderer_set_primary_placement(uint64_t handle, float x, float y, float z, float scale) {
    set_up(handle, "set_primary_placement", [=](auto& e) { e.set_primary_placement(x, y, z, scale); });
}

void frame_renderer_set_primary_visible_start(uint64_t handle, std::optional<double> start) {
    set_up(handle, "set_primary_visible_start",
           [=](auto& e) { e.set_primary_visible_start(start.value_or(0), start.has_value()); });
}

void frame_renderer_set_primary_visible_end(uint64_t handle, std::optional<double> end) {
    set_up(handle, "set_primary_visible_end", [=](auto& e) { e.set_primary_visible_end(end); });
}

void frame_renderer_set_style(uint64_t handle, const ostrel::Style& style) {
    HandleRef<RendererObject> object(handle);
    // The registry may read a model file: never under the renderer's lock.
    std::shared_ptr<const engine::model::DeviceModel> model;
    if (!style.screenOnly) model = device_model(style.deviceModel);
    const engine::Style converted = to_engine_style(style);
    PoisonMutex::Guard guard(object->lock);
    if (object->twin) {
        object->twin->set_device_model(std::move(model));
        object->twin->set_style(converted);
        return;
    }
    object->set_up("set_style", [model = std::move(model), converted](engine::Engine& e) {
        e.set_device_model(model);
        e.set_style(converted);
    });
}

void frame_renderer_set_background(uint64_t handle, const ostrel::BackgroundKind& background,
                                   const ostrel::Rgb& top, const ostrel::Rgb& bottom) {
    check_background(background);
    struct Converted {
        engine::BackgroundMode mode;
        std::optional<engine::BackgroundImage> image;
        engine::Rgb top, bottom;
    };
    prepare_then_apply(
        handle, "set_background",
        [&] {
            Converted c{static_cast<engine::BackgroundMode>(background.kind), std::nullopt, to_engine(top),
                        to_engine(bottom)};
            if (background.kind == ostrel::BackgroundKind::Case::image)
                c.image = engine::BackgroundImage{background.width, background.height, background.rgba};
            return c;
        },
        [](auto& e, const Converted& c) { e.set_background(c.mode, c.image, c.top, c.bottom); });
}

void frame_renderer_set_environment_hdr(uint64_t handle, std::string_view path) {
    HandleRef<RendererObject> object(handle);
    EnvPtr map;
    if (!path.empty()) {
        auto found = environment_map(path);
        if (auto* reason = std::get_if<std::string>(&found)) throw errors::environment_file(*reason);
        map = std::get<EnvPtr>(std::move(found));
    }
    PoisonMutex::Guard guard(object->lock);
    if (object->twin) {
        object->twin->set_environment_hdr(map);
        return;
    }
    object->set_up("environment", [map = std::move(map)](engine::Engine& e) { e.set_environment_hdr(map); });
}

void frame_renderer_set_environment_image(uint64_t handle, uint32_t width, uint32_t height,
                                          std::span<const uint8_t> rgba) {
    HandleRef<RendererObject> object(handle);
    EnvPtr map;
    if (!rgba.empty()) {
        auto built = engine::envmap::from_srgb8(width, height, rgba);
        if (!built) throw errors::environment_picture_size();
        map = std::make_shared<const engine::envmap::EnvMap>(std::move(built).value());
    }
    PoisonMutex::Guard guard(object->lock);
    if (object->twin) {
        object->twin->set_environment_hdr(map);
        return;
    }
    object->set_up("environment", [map = std::move(map)](engine::Engine& e) { e.set_environment_hdr(map); });
}

}  // namespace ffi
