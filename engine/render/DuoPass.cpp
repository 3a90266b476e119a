// The foldable drawn from its own geometry: its body and two screens follow
// the fold at every sub-frame, and its cover screen shows its own recording.
#include <cmath>

#include "engine/geometry/DuoBody.h"
#include "engine/geometry/DuoScreens.h"
#include "engine/render/EngineFrame.h"
#include "engine/util/Num.h"

namespace engine {

using gpu::BindGroup;
using gpu::CommandEncoder;
using gpu::LoadOp;
using gpu::RenderPassColorAttachment;
using gpu::RenderPassEncoder;
using gpu::StoreOp;

namespace render {

namespace {

int32_t quantised(float v, float scale) { return num::sat_cast<int32_t>(std::round(v * scale)); }

float smoothstep(float x) { return x * x * (3.0f - 2.0f * x); }

}  // namespace

DuoKey duo_key(const duo::FoldState& state, const Style& style) {
    DuoKey k;
    k.turn = {quantised(state.orient.x, 1000), quantised(state.orient.y, 1000), quantised(state.orient.z, 1000),
              quantised(state.orient.w, 1000)};
    k.fold = quantised(state.fold_deg, 20);
    k.turned = quantised(state.turn, 10000);
    k.tent = quantised(state.tent, 10000);
    k.color = style.device_color;
    k.logo = style.device_logo;
    k.flat = style.flat;
    return k;
}

Globals cover_globals(const SceneStore& scene, const Globals& frame, double t,
                      const std::optional<CoverSource>& cover) {
    using num::clamp;
    using num::fmax;
    const Style& st = scene.style;
    Globals g = frame;
    ScreenCrop crop = scene.crop;
    float source_aspect = scene.screen_aspect;
    float turns = frame.shadow.y;
    if (cover) {
        crop = {0, 0, 1, 1};
        source_aspect = cover->aspect;
        turns = static_cast<float>(cover->quarter_turns % 4);
    }
    const duo::FoldState state = duo::state_at(st.foldcast, scene.fold_markers, st.duo_fold_deg, t);
    const float shape = fmax(std::pow(0.6824687f, 1.0f - 2.0f * state.tent), 0.05f);
    const float fit = fmax(crop.w * source_aspect / fmax(crop.h, 0.001f), 0.05f);
    float sx = crop.w, sy = crop.h;
    if (shape > fit) {
        sy = crop.h * clamp(fit / shape, 0.05f, 1.0f);
    } else {
        sx = crop.w * clamp(shape / fit, 0.05f, 1.0f);
    }
    float scroll = 0;
    if (st.scroll_screen && st.scroll_travel > 0 && st.scroll_duration > 0) {
        const float q = static_cast<float>(clamp((t - st.scroll_start) / st.scroll_duration, 0.0, 1.0));
        scroll = smoothstep(q) * num::fmin(st.scroll_travel, 1.0f);
    }
    g.screen_uv = {sx, sy, crop.x + crop.w / 2.0f - 0.5f, crop.y + crop.h / 2.0f - 0.5f + scroll};
    g.shadow.y = turns;
    const duo::ScreenSleep sleep = duo::screens_at(st.foldcast, scene.fold_markers, st.duo_fold_deg, t);
    g.style.y = sleep.outer;
    g.style.z = 0;
    g.style.w = 0;
    g.bg_params.w = 0;
    if (cover) {
        // The cover recording carries none of the primary recording's marks.
        g.censor_params.x = 0;
        g.touch_params.z = 0;
    }
    return g;
}

}  // namespace render

bool Engine::foldable_in_use() const {
    const Style& st = scene_.style;
    return st.device_size == DeviceSize::duo && !scene_.has_model && !st.screen_only;
}

void Engine::upload_cover(const Globals& frame, double t, bool cover_view) {
    const Style& st = scene_.style;
    const duo::FoldState state = duo::state_at(st.foldcast, scene_.fold_markers, st.duo_fold_deg, t);
    std::optional<render::CoverSource> cover;
    if (cover_view) cover = render::CoverSource{setup_.outer.aspect, setup_.outer.quarter_turns};
    foldable_.upload(device_, state, st, render::cover_globals(scene_, frame, t, cover));
}

void Engine::prepare_foldable(CommandEncoder& encoder, const UniformSlot& s, const Frame& views, double t,
                              render::DeviceDraws& draws) {
    if (!foldable_in_use()) return;
    draws.duo = foldable_.lock(draws.duo_lock);
    if (!draws.duo) return;
    const View& cover = views.outer ? *views.outer : views.input;
    const Style& st = scene_.style;
    const duo::ScreenSleep sleep = duo::screens_at(st.foldcast, scene_.fold_markers, st.duo_fold_deg, t);
    const auto changing = [](float v) { return v > 0.004f && v < 0.996f; };
    View cover_small = blurred_video_;
    if (changing(sleep.first_half) || changing(sleep.second_half) || changing(sleep.outer)) {
        // Screens waking or going to sleep blur towards a softened picture.
        const auto soften = [&](const View& from, const View& into, const BindGroup& globals) {
            const BindGroup group = device_.create_bind_group(
                {"video", layouts_.video, {{0, from}, {1, samplers_.video}, {2, still_input_}, {3, black_}}});
            const RenderPassColorAttachment target{into, std::nullopt, LoadOp::Clear, StoreOp::Store, {0, 0, 0, 1}};
            RenderPassEncoder pass = encoder.begin_render_pass({"duo screen, soft", {target}, std::nullopt});
            pass.set_pipeline(pipelines_.downsample);
            pass.set_bind_group(0, globals);
            pass.set_bind_group(1, group);
            pass.draw(3);
        };
        soften(views.input, foldable_.inner_soft(), s.main);
        soften(cover, foldable_.cover_soft(), foldable_.cover_group());
        draws.inner_video = device_.create_bind_group(
            {"video",
             layouts_.video,
             {{0, views.input}, {1, samplers_.video}, {2, views.background}, {3, foldable_.inner_soft()}}});
        cover_small = foldable_.cover_soft();
    }
    draws.cover_video = device_.create_bind_group(
        {"video", layouts_.video, {{0, cover}, {1, samplers_.video}, {2, views.background}, {3, cover_small}}});
}

void Engine::draw_primary(RenderPassEncoder& pass, const render::DeviceDraws& draws, const DeviceDrawing& how) const {
    pass.set_bind_group(0, *how.globals);
    if (how.video) pass.set_bind_group(1, *how.video);
    draw_body(pass, draws.duo ? draws.duo->body : body_mesh_, how);
    pass.set_pipeline(*how.screen);
    if (!draws.duo) {
        render::ScreenPass::draw(pass, screen_mesh_, *how.screen, general_ ? nullptr : how.screens, how.screen_choices);
        if (how.picture) draw_picture(pass, *how.picture_pipeline, how.picture, *how.globals);
        return;
    }
    if (how.video && draws.inner_video) pass.set_bind_group(1, *draws.inner_video);
    draw_whole(pass, draws.duo->inner);
    pass.set_bind_group(0, foldable_.cover_group());
    if (how.video) pass.set_bind_group(1, draws.cover_video);
    draw_whole(pass, draws.duo->outer);
    pass.set_bind_group(0, *how.globals);
    if (how.video) pass.set_bind_group(1, *how.video);
}

}  // namespace engine
