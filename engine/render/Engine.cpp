#include "engine/render/Engine.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <future>
#include <numbers>
#include <system_error>
#include <thread>

#include "engine/envmap/Studio.h"
#include "engine/extra/ExtraFit.h"
#include "engine/geometry/PhoneMesh.h"
#include "engine/util/Num.h"
#include "engine/util/Tasks.h"

namespace engine {

using gpu::BindGroup;
using gpu::Buffer;
using gpu::BufferBinding;
using gpu::BufferUsage;
using gpu::Device;
using gpu::Extent;
using gpu::Instance;
using gpu::Texture;
using gpu::TextureFormat;
using gpu::TextureUsage;
using gpu::TextureView;
using gpu::ValidationLog;

namespace {

constexpr uint64_t kGlobalsSize = sizeof(Globals);
static_assert(kGlobalsSize == 1936);

// "blurred video": 20 texels across, as tall as the recording's shape asks.
uint32_t blurred_video_height(float screen_aspect) {
    const float h = 20.0f / screen_aspect;
    if (!(h > 1.0f)) return 1;
    return std::min<uint32_t>(num::sat_cast<uint32_t>(std::round(h)), 256u);
}

// A picture larger than the GPU's textures, averaged down by a whole factor
// until it fits (sRGB bytes averaged as they are: a background needs no more).
BackgroundImage fit_picture(const BackgroundImage& image, uint32_t limit) {
    const uint32_t side = std::max(image.width, image.height);
    if (side <= limit) return image;
    const uint32_t k = (side + limit - 1) / limit;
    BackgroundImage out{std::max(image.width / k, 1u), std::max(image.height / k, 1u), {}};
    out.rgba.resize(num::byte_count(out.width, out.height));
    for (uint32_t y = 0; y < out.height; ++y) {
        for (uint32_t x = 0; x < out.width; ++x) {
            uint32_t sum[4] = {};
            for (uint32_t j = 0; j < k; ++j) {
                const uint8_t* row = image.rgba.data() + (uint64_t(y * k + j) * image.width + uint64_t(x) * k) * 4;
                for (uint32_t i = 0; i < k * 4; ++i) sum[i % 4] += row[i];
            }
            for (int c = 0; c < 4; ++c) out.rgba[(uint64_t(y) * out.width + x) * 4 + c] = static_cast<uint8_t>(sum[c] / (k * k));
        }
    }
    return out;
}

}  // namespace

std::optional<EngineError> Engine::open_device(const std::string& settings, render::DeviceUse use,
                                               std::optional<render::OpenDevice>& open) {
    switch (use) {
        case render::DeviceUse::own: open = render::take_kept_device(settings); break;
        case render::DeviceUse::shared: open = render::take_shared_device(settings); break;
        case render::DeviceUse::pictures: open = render::take_pictures_device(settings); break;
    }
    if (open) return std::nullopt;
    auto instance = Instance::create({});
    if (!instance.ok()) return EngineError{EngineError::Kind::Adapter, instance.error().message};
    auto adapter = instance->request_adapter({});
    if (!adapter.ok()) return EngineError{EngineError::Kind::Adapter, adapter.error().message};
    // The window's device draws a frame at a time beside the rest of the editor.
    auto device =
        adapter->request_device({.label = "nimbalo", .spread_raster_threads = use == render::DeviceUse::shared});
    if (!device.ok()) return EngineError{EngineError::Kind::Device, device.error().message};
    open = render::OpenDevice{std::move(*instance), std::move(*device)};
    switch (use) {
        case render::DeviceUse::own: render::keep_pipelines_on(open->device); break;
        case render::DeviceUse::shared: open = render::share_device(settings, std::move(*open)); break;
        case render::DeviceUse::pictures: open = render::keep_pictures_device(settings, std::move(*open)); break;
    }
    return std::nullopt;
}

bool Engine::open_shared_device() {
    std::optional<render::OpenDevice> open;
    try {
        return !open_device(render::device_settings(), render::DeviceUse::shared, open);
    } catch (const gpu::Fault&) {
        return false;  // no queue to be had: the first engine on it says why
    }
}

engine::Result<std::unique_ptr<Engine>, EngineError> Engine::create(EngineConfig config, render::DeviceUse use) {
    if (auto bad = check_config(config)) return fail(*bad);
    // The studio map is about a second of CPU work spread over the cores:
    // drawn while the Vulkan loader and the driver load, which keep one core
    // busy (or when first waited for, should no thread be free to start now).
    // The thread is joined on the way out, by then long done: building waits for the map.
    StudioMap studio;
    std::jthread studio_thread;
    try {
        std::packaged_task<std::shared_ptr<const envmap::EnvMap>()> draw(
            [which = config.style.studio] { return envmap::studio(which); });
        studio = draw.get_future().share();
        studio_thread = std::jthread(std::move(draw));
    } catch (const std::system_error&) {
        studio = {};  // no thread to be had: building draws it itself
    }
    std::string settings = render::device_settings();
    use = render::device_use(use);
    std::optional<render::OpenDevice> open;
    if (std::optional<EngineError> failed = open_device(settings, use, open)) return fail(std::move(*failed));
    render::DeviceLease lease(std::move(settings), *open, use);
    auto engine = with_device(open->device, std::move(config), std::move(studio));
    if (engine.ok()) {
        (*engine)->instance_.emplace(std::move(open->instance));
        (*engine)->lease_ = std::move(lease);
    }
    return engine;
}

engine::Result<std::unique_ptr<Engine>, EngineError> Engine::with_device(Device device, EngineConfig config) {
    return with_device(std::move(device), std::move(config), {});
}

engine::Result<std::unique_ptr<Engine>, EngineError> Engine::with_device(Device device, EngineConfig config,
                                                                          StudioMap studio) {
    if (auto bad = check_config(config)) return fail(*bad);
    if (!device.supports_sample_count(TextureFormat::Rgba16Float, config.msaa) ||
        !device.supports_sample_count(TextureFormat::Depth32Float, config.msaa)) {
        return fail(EngineError{EngineError::Kind::InvalidInput,
                                "the sample count " + std::to_string(config.msaa) + " is not supported by " +
                                    device.adapter_info().name});
    }
    std::unique_ptr<Engine> engine(new Engine(std::move(device), std::move(config)));
    engine->build(std::move(studio));
    return engine;
}

namespace {
std::atomic<bool> reuse_frames_default{true};
}  // namespace

void Engine::reuse_across_frames(bool on) { reuse_frames_default = on; }

Engine::Engine(Device device, EngineConfig config)
    : config_(std::move(config)), device_(std::move(device)), reuse_frames_(reuse_frames_default) {}

Engine::~Engine() {
    // Nothing may still use the targets and buffers as they go.
    // A wait that throws here would end the process: what it could not
    // wait for keeps its own resources in the queue's work.
    try {
        (void)device_.queue().wait();
    } catch (const std::exception&) {
    }
}

std::shared_ptr<ValidationLog> Engine::validation_log() const {
    return instance_ ? instance_->validation_log() : std::make_shared<ValidationLog>();
}

void Engine::build(StudioMap studio_ahead) {
    const EngineConfig& c = config_;
    SceneStore& s = scene_;
    s.width = c.width;
    s.height = c.height;
    s.ten_bit = c.output_format == TextureFormat::Rgba16Float;
    s.crop = c.crop;
    s.screen_aspect = c.screen_aspect;
    if (const auto& model = c.loaded_model) {
        s.crop = extra::fit_crop(c.crop, c.screen_aspect, model->screen_aspect);
        s.screen_aspect = model->screen_aspect;
        s.dims = model->dims;
        s.has_model = true;
    }
    s.input_quarter_turns = c.input_quarter_turns % 4;
    s.style = c.style;
    s.preset = c.preset;
    s.background = c.background;
    s.bg_top = c.bg_top;
    s.bg_bottom = c.bg_bottom;
    s.refresh_dims();

    layouts_ = render::make_layouts(device_);
    samplers_ = render::make_samplers(device_);

    stage_pass_ = render::StagePass(device_, layouts_, c.msaa);
    background_pass_ = render::BackgroundPass(device_, layouts_, config_.msaa);
    shadow_pass_ = render::ShadowPass(device_, layouts_, c.msaa);
    // A software device pays for every sample of every pixel; around the
    // device most of the frame needs only one.
    if (c.msaa >= 2 && device_.adapter_info().kind == gpu::AdapterKind::Cpu) {
        outside_box_ = OutsideBox{render::BackgroundPass(device_, layouts_, 1, false),
                                  render::ShadowPass(device_, layouts_, 1, false)};
    }
    body_pass_ = render::BodyPass(device_, layouts_, c.msaa);
    screen_pass_ = render::ScreenPass(device_, layouts_, c.msaa);

    build_targets();
    touch_targets();

    // The slow steps at once: the studio map, the pipelines (each a driver
    // compile), the occlusion targets and the built-in phone's meshes.
    std::shared_ptr<const envmap::EnvMap> studio;
    std::optional<mesh::Mesh> body, screen;
    std::vector<par::Task> tasks;
    // With them, the specialised pipelines the first frame will ask for, as
    // it would choose them for the look at time 0 (one guessed wrong costs
    // only its build), rather than one by one as that frame meets them.
    Globals first = s.scene_state_for(0.0, s.aspect()).globals;
    with_config(first);
    const bool stage_on = s.style.stage != Stage::none && s.background != BackgroundMode::transparent;
    const auto prime_bodies = [this, &first](const mesh::Mesh& m) {
        const int32_t clay = first.clay.w > 0.5f ? 1 : 0;
        const int32_t dark = first.refl.z > 0.5f ? 1 : 0;
        std::vector<render::Constants> wanted;
        for (const MeshRun& run : shading_runs(m, Shading::body))
            wanted.push_back(render::body_constants(run.shading, clay, dark));
        body_pass_.lit().prime(wanted);
    };
    const bool behind = stage_on || c.backdrop_behind_devices;
    tasks.push_back([&] { background_pass_.variants(behind).prime({render::background_constants(first)}); });
    tasks.push_back([&] { screen_pass_.lit().prime({render::screen_constants(first)}); });
    if (!stage_on) {
        render::Variants* shadows =
            c.backdrop_behind_devices ? &shadow_pass_.behind_variants() : &shadow_pass_.variants(false);
        tasks.push_back([&first, shadows] { shadows->prime({render::shadow_constants(first, false)}); });
        if (outside_box_) {
            tasks.push_back(
                [&] { outside_box_->background.variants(false).prime({render::background_constants(first)}); });
            tasks.push_back(
                [&] { outside_box_->shadow.variants(false).prime({render::shadow_constants(first, false)}); });
        }
    }
    if (const auto& model = c.loaded_model) tasks.push_back([&] { prime_bodies(model->body); });
    // The occlusion depth lies in the scene depth's memory: the passes are
    // done with it before the visibility pass and the scene pass draw depth.
    tasks.push_back([&] {
        occlusion_pass_ = render::OcclusionPass(device_, layouts_, c.width, c.height, points_,
                                                scene_memory_ ? scene_memory_.texture() : depth_.texture());
    });
    // The ids are gathered before the scene pass resolves into the linear
    // scene, and after the frame before has read it.
    if (render::VisibleChunks::wanted(device_, c.msaa)) {
        tasks.push_back([&] {
            visible_chunks_ = render::VisibleChunks(device_, layouts_, msaa_color_, depth_, linear_scene_.texture());
        });
    }
    tasks.push_back([&] { studio = studio_ahead.valid() ? studio_ahead.get() : envmap::studio(c.style.studio); });
    render::add_scene_pipelines(device_, layouts_, c.msaa, pipelines_, tasks);
    render::add_device_pipelines(device_, layouts_, c.msaa, pipelines_, tasks);
    if (!c.loaded_model) {
        const Style& st = c.style;
        tasks.push_back([&] {
            const std::array<float, 3> island{st.island_width, st.island_height, st.island_y};
            body = mesh::phone_body_island(s.dims, st.device_color, st.device_logo, island);
            prime_bodies(*body);
        });
        tasks.push_back([&] { screen = mesh::phone_screen(s.dims); });
    }
    render::add_output_pipelines(device_, layouts_, c.output_format, pipelines_, tasks);
    par::run_all(tasks);

    foldable_ = render::FoldablePass(device_, target("duo inner, soft", 128, 128, TextureFormat::Rgba16Float),
                                     target("duo cover, soft", 128, 128, TextureFormat::Rgba16Float));
    environment_ = env_texture(*studio);
    slot(0);
    foldable_.set_cover_group(group0(foldable_.cover_uniforms(), occlusion_pass_.light()));

    if (const auto& model = c.loaded_model) {
        body_mesh_ = render::upload_mesh(device_, model->body, "body", Shading::body);
        screen_mesh_ = render::upload_mesh(device_, model->screen, "screen");
    } else {
        body_mesh_ = render::upload_mesh(device_, *body, "body", Shading::body);
        screen_mesh_ = render::upload_mesh(device_, *screen, "screen");
    }
    // A scene drawn in bands keeps the nearest of each pixel's depth samples
    // for the lens blur, as it reads them, at its memory's start.
    post_ = render::PostChain(device_, layouts_, samplers_, c.width, c.height, scene_memory_ ? 1 : c.msaa,
                              c.output_format, scene_memory_ ? nearest_depth_ : depth_, black_, pipelines_.final,
                              front_titles_, scene_memory_ ? scene_memory_ : msaa_color_, scene_memory_offset(),
                              scene_memory_ ? std::optional<uint64_t>(0) : std::nullopt);
    post_.blur_at_half_size(c.lens_blur_half_size);
    post_.quick_blur(c.quick_lens_blur);
    init_setup();
}

void Engine::build_targets() {
    forget_drawn();
    const EngineConfig& c = config_;
    if (c.msaa >= 2) {
        Texture t = device_.create_texture(
            {"msaa color", {c.width, c.height}, 1, c.msaa, TextureFormat::Rgba16Float,
             TextureUsage::RenderAttachment | TextureUsage::TextureBinding});
        msaa_color_ = t.create_view();  // sampled by the visibility pass (VisibleChunks), which draws ids into it
    }
    depth_ = device_
                 .create_texture({"depth",
                                  {c.width, c.height},
                                  1,
                                  c.msaa,
                                  TextureFormat::Depth32Float,
                                  TextureUsage::RenderAttachment | TextureUsage::TextureBinding})
                 .create_view();
    fold_scene_targets();

    // The occlusion points are drawn and read by the occlusion passes alone,
    // before the visibility pass and the scene pass draw the multisampled
    // colour, and after the post chain of the frame before is done with it:
    // they lie in its memory (127 MiB of its 253 at 3840x2160).
    const gpu::TextureDescriptor points{"occlusion points",
                                        {c.width, c.height},
                                        1,
                                        1,
                                        TextureFormat::Rgba32Float,
                                        TextureUsage::RenderAttachment | TextureUsage::TextureBinding};
    // A scene drawn in bands keeps them in its scene memory instead.
    if (scene_memory_) {
        points_ = device_.create_texture_over(points, scene_memory_.texture(), scene_memory_offset()).create_view();
    } else {
        points_ =
            (msaa_color_ ? device_.create_texture_over(points, msaa_color_.texture()) : device_.create_texture(points))
                .create_view();
    }

    make_still_input();

    blurred_video_ = target("blurred video", 20, blurred_video_height(scene_.screen_aspect), TextureFormat::Rgba16Float);
    // Without a multisampled colour to lie in, the points have memory of their
    // own, and the linear scene, drawn only after the occlusion passes are
    // done with the points and read before the next sub-frame's passes draw
    // them, lies in it.
    const gpu::TextureDescriptor linear{"linear scene",
                                        {c.width, c.height},
                                        1,
                                        1,
                                        TextureFormat::Rgba16Float,
                                        TextureUsage::TextureBinding | TextureUsage::RenderAttachment};
    const bool points_apart = msaa_color_ && (points_.texture().lies_in(msaa_color_.texture()) || scene_memory_);
    linear_scene_ =
        (points_apart ? device_.create_texture(linear) : device_.create_texture_over(linear, points_.texture()))
            .create_view();
    front_titles_ = target("front titles", c.width, c.height, TextureFormat::Rgba16Float);
    Texture black = device_.create_texture(
        {"black", {1, 1}, 1, 1, TextureFormat::Rgba16Float, TextureUsage::TextureBinding | TextureUsage::CopyDst});
    static const std::byte kZero[8] = {};
    device_.queue().write_texture({black}, kZero, {0, 8}, {1, 1});
    black_ = black.create_view();
}

void Engine::make_still_input() {
    const EngineConfig& c = config_;
    // The background picture (its aspect kept when it must shrink to fit),
    // or one opaque white texel.
    const BackgroundImage* given = c.background_image ? &*c.background_image : nullptr;
    const bool usable = given && given->width > 0 && given->height > 0 &&
                        given->rgba.size() == num::byte_count(given->width, given->height);
    std::optional<BackgroundImage> fitted;
    if (usable) fitted = fit_picture(*given, device_.adapter_info().max_texture_dimension_2d);
    const BackgroundImage* image = fitted ? &*fitted : nullptr;
    static const uint8_t kWhite[4] = {0xFF, 0xFF, 0xFF, 0xFF};
    const Extent size = usable ? Extent{image->width, image->height} : Extent{1, 1};
    Texture still = device_.create_texture(
        {"still input", size, 1, 1, TextureFormat::Rgba8UnormSrgb, TextureUsage::TextureBinding | TextureUsage::CopyDst});
    const auto bytes = usable ? std::as_bytes(std::span(image->rgba)) : std::as_bytes(std::span(kWhite));
    device_.queue().write_texture({still}, bytes, {0, size.width * 4}, size);
    still_input_ = still.create_view();
    still_aspect_ = usable ? static_cast<float>(given->width) / static_cast<float>(given->height) : 1.0f;
    scene_.bg_image_aspect = still_aspect_;
}

void Engine::set_background(BackgroundMode mode, std::optional<BackgroundImage> image, Rgb top, Rgb bottom) {
    forget_drawn();
    config_.background = mode;
    config_.background_image = std::move(image);
    config_.bg_top = top;
    config_.bg_bottom = bottom;
    scene_.background = mode;
    scene_.bg_top = top;
    scene_.bg_bottom = bottom;
    make_still_input();
    rebind_extras();  // their groups hold the background picture
    sync_stage_mesh();  // a companion stands only on a drawn stage
}

// Fresh targets' memory is faulted in page by page at its first touch, a
// large share of the first frame's time on a software GPU. Cleared now, on
// the driver's threads while construction goes on; every pass clears or
// overwrites its target before reading it, so no picture can change. The
// front titles' target is left to the first frame with front layers: in a
// scene without any it is never touched and holds no memory (63 MB at
// 3840x2160). So are the multisampled targets where the frames draw only
// the device's box at every sample: the pages around the box are never
// touched (at 3840x2160 the two hold 380 MB).
void Engine::touch_targets() {
    gpu::CommandEncoder encoder = device_.create_command_encoder("first touch");
    const gpu::Color zero{0, 0, 0, 0};
    // A scene drawn in bands touches one band's pages, whichever it draws.
    if (!outside_box_ && !band_rows_) {
        std::vector<gpu::RenderPassColorAttachment> colors;
        if (msaa_color_) colors.push_back({msaa_color_, std::nullopt, gpu::LoadOp::Clear, gpu::StoreOp::Store, zero});
        encoder
            .begin_render_pass(
                {"first touch", colors,
                 gpu::RenderPassDepthStencilAttachment{depth_, gpu::LoadOp::Clear, gpu::StoreOp::Store, 0.0f}})
            .end();
    }
    encoder
        .begin_render_pass({"first touch",
                            {{linear_scene_, std::nullopt, gpu::LoadOp::Clear, gpu::StoreOp::Store, zero}},
                            std::nullopt})
        .end();
    // A device lost here is lost for the first frame too, which reports it.
    (void)device_.queue().submit(encoder.finish());
}

std::vector<Engine::View> Engine::frame_targets() const {
    std::vector<View> targets = post_.frame_targets();
    targets.insert(targets.end(), {depth_, points_, linear_scene_, front_titles_});
    if (msaa_color_) targets.push_back(msaa_color_);
    if (scene_memory_) targets.push_back(scene_memory_);
    if (visible_chunks_ && visible_chunks_.gathered()) targets.push_back(visible_chunks_.gathered());
    return targets;
}

uint64_t Engine::release_frame_targets() {
    uint64_t bytes = 0;
    for (const View& v : frame_targets()) bytes += device_.hand_back_pages(v.texture());
    return bytes;
}

std::optional<uint64_t> Engine::release_idle_frame_targets() {
    uint64_t bytes = 0;
    for (const View& v : frame_targets()) {
        const std::optional<uint64_t> given = device_.hand_back_idle_pages(v.texture());
        if (!given) return std::nullopt;
        bytes += *given;
    }
    return bytes;
}

TextureView Engine::target(const std::string& label, uint32_t width, uint32_t height, TextureFormat format) const {
    Texture t = device_.create_texture({label,
                                        {std::max(width, 1u), std::max(height, 1u)},
                                        1,
                                        1,
                                        format,
                                        TextureUsage::TextureBinding | TextureUsage::RenderAttachment});
    return t.create_view();
}

void Engine::ensure_stage() {
    if (!pipelines_.stage_depth) {
        // The stage's pipelines, and with them the specialised ones its runs
        // will ask for under the uniforms just uploaded, all at once.
        std::vector<par::Task> tasks;
        render::add_stage_pipelines(device_, layouts_, pipelines_, tasks);
        tasks.push_back([this] { stage_pass_.build_depth_first(device_, layouts_, config_.msaa); });
        if (!general_ && !slots_.empty()) {
            std::vector<render::Constants> wanted;
            for (const MeshRun& run : stage_pass_.mesh().runs) {
                wanted.push_back(render::stage_constants(slots_.front()->values, run.shading));
            }
            tasks.push_back([this, wanted] { stage_pass_.variants().prime(wanted); });
        }
        par::run_all(tasks);
    }
    stage_pass_.ensure_shadow_map(device_, layouts_, samplers_);
}

void Engine::ensure_reflection() {
    if (!pipelines_.reflection_body) render::make_reflection_pipelines(device_, layouts_, config_.msaa, pipelines_);
}

gpu::Status Engine::wait() const { return device_.queue().wait(); }

TextureView Engine::env_texture(const envmap::EnvMap& map) const {
    Texture t = device_.create_texture({"environment",
                                        {envmap::kBaseWidth, envmap::kBaseHeight},
                                        envmap::kLevelCount,
                                        1,
                                        TextureFormat::Rgba16Float,
                                        TextureUsage::TextureBinding | TextureUsage::CopyDst});
    for (int i = 0; i < envmap::kLevelCount; ++i) {
        const uint32_t w = std::max(envmap::kBaseWidth >> i, 1u), h = std::max(envmap::kBaseHeight >> i, 1u);
        device_.queue().write_texture({t, static_cast<uint32_t>(i)}, std::as_bytes(std::span(map.levels[i])),
                                      {0, w * 8}, {w, h});
    }
    return t.create_view();
}

void Engine::bind_env(const envmap::EnvMap& map) {
    forget_drawn();
    environment_ = env_texture(map);
    rebuild_group0();
}

BindGroup Engine::group0(const Buffer& buffer, const TextureView& occlusion) const {
    return device_.create_bind_group(
        {"globals",
         layouts_.globals,
         {{0, BufferBinding{buffer}}, {1, environment_}, {2, samplers_.environment}, {3, occlusion}}});
}

void Engine::rebuild_group0() {
    for (auto& s : slots_) {
        s->main = group0(s->globals, occlusion_pass_.light());
        s->plain = group0(s->globals, occlusion_pass_.unoccluded());
    }
    foldable_.set_cover_group(group0(foldable_.cover_uniforms(), occlusion_pass_.light()));
    rebind_extras();
}

Engine::UniformSlot& Engine::slot(size_t i) {
    while (slots_.size() <= i) {
        auto s = std::make_unique<UniformSlot>();
        s->globals = device_.create_buffer({"globals", kGlobalsSize, BufferUsage::Uniform | BufferUsage::CopyDst});
        s->main = group0(s->globals, occlusion_pass_.light());
        s->plain = group0(s->globals, occlusion_pass_.unoccluded());
        slots_.push_back(std::move(s));
    }
    return *slots_[i];
}

void Engine::with_config(Globals& g) const {
    // A cheap blur takes no more taps than the pixels its disc covers (a
    // close-up's at a playing size covers a dozen): more land on pixels
    // others took. At least 16, which a disc of a pixel or two needs to stay
    // even. The exact blur keeps all 64.
    const auto taps = static_cast<float>(config_.lens_blur_taps);
    const float covered = std::ceil(std::numbers::pi_v<float> * g.dof.x * g.dof.x);
    g.dof.w = config_.lens_blur_taps >= 64 ? taps : std::clamp(covered, std::min(16.0f, taps), taps);
    g.censor_params.z = config_.coarse_screen ? 1.0f : 0.0f;
}

SceneState Engine::upload_uniforms(UniformSlot& s, double t) {
    SceneState state = scene_.scene_state_for(t, scene_.aspect());
    with_config(state.globals);
    device_.queue().write_buffer(s.globals, 0, std::as_bytes(std::span(&state.globals, 1)));
    s.values = state.globals;
    return state;
}

}  // namespace engine
