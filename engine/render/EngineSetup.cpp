// The scene set-up operations on the engine side: plain stores, the device
// model and its picture, style changes, the desk stage's mesh and the
// environment light.
#include <cmath>
#include <mutex>

#include "engine/envmap/Studio.h"
#include "engine/extra/ExtraFit.h"
#include "engine/geometry/PhoneMesh.h"
#include "engine/render/Engine.h"
#include "engine/render/SceneTwin.h"
#include "engine/util/Num.h"

namespace engine {

using gpu::BindGroup;
using gpu::RenderPassEncoder;
using gpu::RenderPipeline;

namespace {

// Equal, or both not a number.
bool same(float a, float b) { return a == b || (std::isnan(a) && std::isnan(b)); }

int32_t thousandths(float v) { return num::sat_cast<int32_t>(std::round(v * 1000.0f)); }

// Resting height of the primary device's floor relative to its centre.
float primary_floor(const mesh::PhoneDims& d, bool on_support) {
    if (d.laptop) {
        const mesh::LaptopBase& b = *d.laptop;
        return b.hinge_y - b.depth * std::sin(b.lean) - b.thickness * std::cos(b.lean) - 0.002f;
    }
    return d.centre_y - ((on_support ? 0.282f : 0.002f) + d.half_h);
}

uint8_t support_kind(const SceneStore& s) {
    const Style& st = s.style;
    const mesh::PhoneDims& d = s.dims;
    if (!st.stage_props) return 0;
    if (d.size >= DeviceSize::monitor && !st.screen_only && !d.flat) return d.size == DeviceSize::monitorXdr ? 2 : 1;
    if (d.laptop) return 3;
    const bool small_or_folding = d.size == DeviceSize::duo || d.size == DeviceSize::watch ||
                                  d.size == DeviceSize::watchUltra;
    if (small_or_folding || d.flat || st.screen_only || !(s.screen_aspect < 0.85f) || on_its_side(st)) return 0;
    return 4;
}

bool companion_fits(const StageCompanion& c) {
    return !c.face_cam && !c.screen_only && !c.dims.laptop && !c.dims.flat && c.dims.size <= DeviceSize::laptop &&
           c.screen_aspect < 0.85f;
}

}  // namespace

StageKey stage_key(const SceneStore& s, std::span<const StageCompanion> extras) {
    const Style& st = s.style;
    const float h2 = 2.0f * s.dims.half_h;
    StageKey key;
    key.props = st.stage_prop_mask;
    key.x_offset = thousandths(s.placement.pos_x * h2);
    if (st.stage == Stage::none) return key;
    key.mat = st.stage == Stage::walnut || st.stage == Stage::obsidian || st.stage == Stage::midnight;
    key.support = support_kind(s);
    const bool companion_wanted =
        s.background != BackgroundMode::transparent && st.stage_props && (st.stage_prop_mask & 1u) != 0;
    if (!companion_wanted) return key;
    for (const StageCompanion& c : extras) {
        if (!companion_fits(c)) continue;
        const float floor = primary_floor(s.dims, key.support == 4);
        key.companion = {1,
                         thousandths(h2 * c.pos_x),
                         thousandths(h2 * c.pos_z),
                         thousandths(num::fmax(-h2 * c.pos_y - floor, 0.35f)),
                         num::sat_cast<int32_t>(std::round(c.yaw_deg * 10.0f)),
                         thousandths(num::clamp(c.scale, 0.35f, 1.4f))};
        break;
    }
    return key;
}

bool same_geometry(const Style& a, const Style& b) {
    const auto corner = [](const Style& s) { return num::clamp(s.corner_radius, 0.0f, 1.0f) * 0.2f + 0.05f; };
    return corner(a) == corner(b) && a.flat == b.flat && a.screen_only == b.screen_only &&
           same(a.screen_corner, b.screen_corner) && a.device_color == b.device_color &&
           a.device_size == b.device_size && a.foldcast == b.foldcast && a.device_logo == b.device_logo &&
           same(a.island_width, b.island_width) && same(a.island_height, b.island_height) &&
           same(a.island_y, b.island_y) && std::fabs(a.duo_fold_deg - b.duo_fold_deg) <= 0.001f;
}

void Engine::init_setup() {
    setup_.model = config_.loaded_model;
    setup_.studio = config_.style.studio;
    if (setup_.model) {
        setup_.picture =
            gpu_picture(device_, device_.queue(), layouts_.overlay, samplers_.device_picture, *setup_.model);
    }
    sync_stage_mesh();
}

// Plain stores: read by every frame's scene state, so only through the
// uniforms a kept picture is compared by.

void Engine::set_camera_moves(std::vector<camera::CameraMove> moves) { scene_.camera_moves = std::move(moves); }
void Engine::set_device_moves(std::vector<camera::CameraMove> moves) { scene_.device_moves = std::move(moves); }
void Engine::set_censors(std::vector<CensorRegion> regions) { scene_.censors = std::move(regions); }
void Engine::set_highlights(std::vector<ScreenHighlight> highlights) { scene_.highlights = std::move(highlights); }
void Engine::set_rotation_markers(std::vector<RotationMarker> markers) { scene_.rotation_markers = std::move(markers); }
void Engine::set_preset(motion::Preset preset) { scene_.preset = preset; }

void Engine::set_transitions(std::vector<transition::DeviceTransition> transitions) {
    forget_drawn();
    scene_.transitions = std::move(transitions);
}

void Engine::set_fold_markers(std::vector<duo::FoldMarker> markers) {
    forget_drawn();
    store_fold_markers(scene_, std::move(markers), setup_.model != nullptr);
}

void Engine::set_touches(std::vector<touch::TouchTrack> tracks, double offset, float indicator_radius) {
    forget_drawn();
    store_touches(scene_, std::move(tracks), offset, indicator_radius);
}

void Engine::set_pointer(std::optional<touch::TouchTrack> path, float height) {
    forget_drawn();
    store_pointer(scene_, std::move(path), height);
}

void Engine::set_outer_screen_info(float screen_aspect, uint32_t quarter_turns) {
    forget_drawn();
    setup_.outer = {num::fmax(screen_aspect, 0.1f), quarter_turns % 4};
}

void Engine::set_primary_placement(float x, float y, float z, float scale) {
    forget_drawn();
    scene_.placement = {x, y, z, scale};
    sync_stage_mesh();
}

void Engine::set_primary_visible_start(double start, bool present) {
    forget_drawn();
    store_visible_start(scene_, start, present);
}

void Engine::set_primary_visible_end(std::optional<double> end) {
    forget_drawn();
    store_visible_end(scene_, end);
}

// The device, its look and its light.

void Engine::rebuild_device_meshes() {
    forget_drawn();
    const Style& st = scene_.style;
    const std::array<float, 3> island{st.island_width, st.island_height, st.island_y};
    body_mesh_ = render::upload_mesh(
        device_, mesh::phone_body_island(scene_.dims, st.device_color, st.device_logo, island), "body", Shading::body);
    screen_mesh_ = render::upload_mesh(device_, mesh::phone_screen(scene_.dims), "screen");
}

void Engine::set_device_model(std::shared_ptr<const model::DeviceModel> model) {
    forget_drawn();
    if (model == setup_.model) return;  // the same shared model, or none while none is set
    store_device_model(scene_, model.get(), config_.crop, config_.screen_aspect);
    if (model) {
        body_mesh_ = render::upload_mesh(device_, model->body, "body", Shading::body);
        screen_mesh_ = render::upload_mesh(device_, model->screen, "screen");
        setup_.picture = gpu_picture(device_, device_.queue(), layouts_.overlay, samplers_.device_picture, *model);
    } else {
        rebuild_device_meshes();
        setup_.picture.reset();
    }
    setup_.model = std::move(model);
    sync_stage_mesh();
}

void Engine::set_style(const Style& style) {
    forget_drawn();
    if (store_style(scene_, style, setup_.model != nullptr)) {
        if (style.screen_only || style.device_size != DeviceSize::duo) {
            rebuild_device_meshes();
        } else {
            // The foldable's meshes follow its fold; the next frame builds them anew.
            foldable_.forget_meshes();
        }
    }
    if (style.studio != setup_.studio && !setup_.hdr) {
        setup_.studio = style.studio;
        bind_env(*envmap::studio(style.studio));
    }
    sync_stage_mesh();
}

void Engine::set_environment_hdr(std::shared_ptr<const envmap::EnvMap> map) {
    forget_drawn();
    if (map) {
        bind_env(*map);
    } else {
        setup_.studio = scene_.style.studio;
        bind_env(*envmap::studio(setup_.studio));
    }
    setup_.hdr = std::move(map);
    scene_.custom_env = setup_.hdr != nullptr;
}

std::optional<float> Engine::focus_at(double t, float x, float y) const {
    return scene_.focus_at(t, x, y, extra_focus_bodies(t));
}

void Engine::sync_stage_mesh() {
    forget_drawn();
    const StageKey key = stage_key(scene_, stage_companions());
    if (setup_.stage_key == key) return;
    const float x = scene_.placement.pos_x * 2.0f * scene_.dims.half_h;
    const mesh::Mesh built = stage::build(key.mat, key.support, key.props, key.companion, x);
    stage_pass_.set_mesh(device_, built);
    setup_.stage_key = key;
}

bool Engine::draw_picture(RenderPassEncoder& pass, const RenderPipeline& pipeline, BindGroup GpuPicture::*group,
                          const BindGroup& globals) const {
    if (!setup_.picture) return false;
    pass.set_pipeline(pipeline);
    pass.set_bind_group(0, globals);
    pass.set_bind_group(1, (*setup_.picture).*group);
    pass.draw(6);
    return true;
}

}  // namespace engine
