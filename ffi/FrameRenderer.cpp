#include "ffi/FrameRenderer.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/KeptDevices.h"
#include "ffi/DeviceModels.h"
#include "ffi/FrameRendererCore.h"
#include "ffi/RenderErrors.h"
#include "ffi/Settings.h"
#include "ffi/StyleConversion.h"
#include "ffi/Surface.h"

namespace ffi {

using engine::gpu::TextureView;

namespace {

static_assert(static_cast<int>(engine::BackgroundMode::video) ==
              static_cast<int>(ostrel::BackgroundKind::Case::video));

// Each surface of a call keeps its place in the renderer's surface pool.
constexpr uint32_t kOutput = 0, kFirstInput = 1, kSecondInput = 2, kThirdInput = 3, kMoreInputs = 4;

struct Inputs {
    uint64_t input = 0;
    uint64_t outer = 0;
    std::span<const uint64_t> extras{};
    uint64_t background = 0;
    uint64_t output = 0;
};

// Steps common to the device frames: wrap every surface (first failure ends
// the call before anything is drawn), check the output size, draw, wait.
void render_device_frame(uint64_t handle, double t, double frame_duration, uint32_t max_samples, const Inputs& in) {
    HandleRef<RendererObject> object(handle);
    PoisonMutex::Guard guard(object->lock);
    engine::Engine& e = object->ready();
    const auto& device = e.device();
    const auto format = e.output_format();
    SurfacePool* pool = &object->surfaces;
    const SurfaceTexture input = wrap_surface(device, in.input, SurfaceUse::Input, format, pool, kFirstInput);
    std::optional<SurfaceTexture> outer;
    if (in.outer != 0) outer.emplace(wrap_surface(device, in.outer, SurfaceUse::Input, format, pool, kSecondInput));
    std::vector<std::optional<SurfaceTexture>> extras;
    uint32_t slot = kMoreInputs;
    for (uint64_t h : in.extras) {
        extras.push_back(h == 0 ? std::nullopt
                                : std::optional(wrap_surface(device, h, SurfaceUse::Input, format, pool, slot)));
        ++slot;
    }
    std::optional<SurfaceTexture> background;
    if (in.background != 0) {
        background.emplace(wrap_surface(device, in.background, SurfaceUse::Input, format, pool, kThirdInput));
    }
    SurfaceTexture output = wrap_surface(device, in.output, SurfaceUse::Output, format, pool, kOutput);
    if (output.width() != e.width() || output.height() != e.height()) {
        throw errors::output_size(output.width(), output.height(), e.width(), e.height());
    }

    std::vector<std::optional<TextureView>> extra_views;
    for (const auto& x : extras) extra_views.push_back(x ? std::optional(x->view()) : std::nullopt);
    const auto submitted = e.render_multi_duo(
        max_samples, input.view(), outer ? std::optional(outer->view()) : std::nullopt, extra_views,
        background ? std::optional(background->view()) : std::nullopt, output.view(), t, frame_duration);
    if (submitted.ok()) (void)output.submit_copy_back(device);
    object->wait();
    output.finish_copy_back();
}

}  // namespace

engine::EngineConfig engine_config(const ostrel::RenderSettings& s) {
    // Every body and framing is sized from the aspect; a non-finite one would
    // reach the GPU as non-finite vertices.
    if (!std::isfinite(s.screenAspect)) {
        throw ostrel::RenderError::invalidInput(
            "screenAspect is " + std::string(std::isnan(s.screenAspect) ? "not a number" : "infinite") +
            ": give the recording's width over its height as a finite number");
    }
    engine::EngineConfig c;
    // A screen shown alone needs no device, so no model is looked up for it.
    if (!s.style.screenOnly && !s.style.deviceModel.empty()) c.loaded_model = device_model(s.style.deviceModel);
    c.preset = static_cast<engine::motion::Preset>(engine_preset_number(s.preset));
    c.style = to_engine_style(s.style);
    check_background(s.background);
    c.background = static_cast<engine::BackgroundMode>(s.background.kind);
    if (s.background.kind == ostrel::BackgroundKind::Case::image) {
        c.background_image = engine::BackgroundImage{s.background.width, s.background.height, s.background.rgba};
    }
    const Crop crop = clamp_crop(s.cropX, s.cropY, s.cropW, s.cropH);
    c.crop = {crop.x, crop.y, crop.w, crop.h};
    c.output_format =
        s.tenBit ? engine::gpu::TextureFormat::Rgba16Float : engine::gpu::TextureFormat::Bgra8UnormSrgb;
    c.input_quarter_turns = s.inputQuarterTurns % 4;
    c.occlusion = s.occlusion;
    c.lens_blur_taps = std::clamp(s.lensBlurTaps, 2u, 64u);
    c.lens_blur_half_size = s.lensBlurHalfSize;
    c.quick_lens_blur = s.quickLensBlur;
    c.coarse_screen = s.coarseScreen;
    c.backdrop_behind_devices = s.backdropBehindDevices;
    c.width = s.width;
    c.height = s.height;
    c.screen_aspect = s.screenAspect;
    c.msaa = s.msaa;
    c.bg_top = to_engine(s.bgTop);
    c.bg_bottom = to_engine(s.bgBottom);
    return c;
}

uint64_t frame_renderer_new(const ostrel::RenderSettings& settings) {
    engine::EngineConfig config = engine_config(settings);
    const auto use = settings.picturesDevice ? engine::render::DeviceUse::pictures
                     : settings.sharesDevice ? engine::render::DeviceUse::shared
                                             : engine::render::DeviceUse::own;
    auto engine = open_engine(config, use);
    return make_handle<RendererObject>(std::move(config), use, std::move(engine));
}

uint64_t frame_renderer_scene_twin(uint64_t handle) {
    HandleRef<RendererObject> object(handle);
    PoisonMutex::Guard guard(object->lock);
    if (object->twin) return make_handle<RendererObject>(*object->twin);
    return make_handle<RendererObject>(object->engine->twin());
}

uint64_t frame_renderer_clone(uint64_t handle) { return clone_handle<RendererObject>(handle); }

void frame_renderer_release(uint64_t handle) { release_handle<RendererObject>(handle); }

std::shared_ptr<void> shared_pipelines_hold() { return std::make_shared<engine::render::PipelineHold>(); }

std::shared_ptr<void> watched_frame() { return std::make_shared<engine::render::WatchedFrame>(); }

std::shared_ptr<void> export_underway() { return std::make_shared<engine::render::ExportUnderway>(); }

void close_idle_pictures_device() { engine::render::let_idle_pictures_device_go(); }

bool open_shared_device() { return engine::Engine::open_shared_device(); }


void frame_renderer_render_frame(uint64_t handle, double t, uint64_t input, uint64_t output) {
    render_device_frame(handle, t, 0, 1, {.input = input, .output = output});
}

void frame_renderer_release_frame_targets(uint64_t handle) {
    HandleRef<RendererObject> object(handle);
    PoisonMutex::Guard guard(object->lock);
    if (object->engine) (void)object->engine->release_frame_targets();
}

bool frame_renderer_release_idle_frame_targets(uint64_t handle) {
    HandleRef<RendererObject> object(handle);
    PoisonMutex::Guard guard(object->lock);
    return !object->engine || object->engine->release_idle_frame_targets().has_value();
}

void frame_renderer_stop_when(uint64_t handle, const std::atomic<bool>* stop) {
    HandleRef<RendererObject> object(handle);
    PoisonMutex::Guard guard(object->lock);
    // Kept with the set-up, so an engine made again after a lost device stops too.
    if (object->engine) object->set_up("stop_when", [stop](engine::Engine& e) { e.stop_when(stop); });
}

void frame_renderer_render_frame_blurred(uint64_t handle, double t, double frame_duration, uint32_t max_samples,
                                         uint64_t input, uint64_t output) {
    render_device_frame(handle, t, frame_duration, max_samples, {.input = input, .output = output});
}

void frame_renderer_render_frame_with_background(uint64_t handle, double t, double frame_duration,
                                                 uint32_t max_samples, uint64_t input, uint64_t background,
                                                 uint64_t output) {
    render_device_frame(handle, t, frame_duration, max_samples,
                        {.input = input, .background = background, .output = output});
}

void frame_renderer_render_frame_multi_duo(uint64_t handle, double t, double frame_duration, uint32_t max_samples,
                                           uint64_t input, uint64_t outer, std::span<const uint64_t> extras,
                                           uint64_t background, uint64_t output) {
    render_device_frame(handle, t, frame_duration, max_samples,
                        {.input = input, .outer = outer, .extras = extras, .background = background, .output = output});
}

void frame_renderer_render_frame_scene(uint64_t handle, double t, uint64_t plate, uint64_t matte, uint64_t spill,
                                       std::span<const ostrel::SceneScreen> screens, float brightness,
                                       std::span<const float> view, uint64_t output) {
    HandleRef<RendererObject> object(handle);
    // Checked before the lock: a long render on this renderer does not delay it.
    if (view.size() != 4) throw errors::view_count(view.size());
    PoisonMutex::Guard guard(object->lock);
    engine::Engine& e = object->ready();
    const auto& device = e.device();
    const auto format = e.output_format();
    SurfacePool* pool = &object->surfaces;
    const SurfaceTexture plate_texture = wrap_surface(device, plate, SurfaceUse::Input, format, pool, kFirstInput);
    const SurfaceTexture matte_texture = wrap_surface(device, matte, SurfaceUse::Input, format, pool, kSecondInput);
    std::optional<SurfaceTexture> spill_texture;
    if (spill != 0) spill_texture.emplace(wrap_surface(device, spill, SurfaceUse::Input, format, pool, kThirdInput));
    std::vector<std::optional<SurfaceTexture>> screen_textures;
    uint32_t slot = kMoreInputs;
    for (const ostrel::SceneScreen& screen : screens) {
        if (screen.corners.size() != 8) throw errors::screen_corner_count(screen.corners.size());
        const auto& crop = screen.crop;
        if (crop.size() != 4 || !(crop[2] > 0) || !(crop[3] > 0)) throw errors::screen_crop(crop);
        screen_textures.push_back(screen.surface == 0 ? std::nullopt
                                                      : std::optional(wrap_surface(device, screen.surface,
                                                                                   SurfaceUse::Input, format, pool,
                                                                                   slot)));
        ++slot;
    }
    SurfaceTexture out = wrap_surface(device, output, SurfaceUse::Output, format, pool, kOutput);
    if (out.width() != e.width() || out.height() != e.height()) {
        throw errors::output_size(out.width(), out.height(), e.width(), e.height());
    }
    engine::plate::PlateScene scene{plate_texture.view(), matte_texture.view(), std::nullopt, {}, {}, brightness};
    if (spill_texture) scene.spill = spill_texture->view();
    scene.view = {view[0], view[1], view[2], view[3]};
    for (size_t i = 0; i < screens.size(); ++i) {
        const ostrel::SceneScreen& s = screens[i];
        engine::plate::PlateScreen p;
        std::copy(s.corners.begin(), s.corners.end(), p.corners.begin());
        if (screen_textures[i]) p.recording = screen_textures[i]->view();
        p.aspect = s.aspect;
        p.spill_gain = s.spillGain;
        p.quarter_turns = s.quarterTurns % 4;
        p.crop = {s.crop[0], s.crop[1], s.crop[2], s.crop[3]};
        scene.screens.push_back(std::move(p));
    }
    if (e.render_plate(scene, out.view(), t).ok()) (void)out.submit_copy_back(device);
    object->wait();
    out.finish_copy_back();
}

}  // namespace ffi
