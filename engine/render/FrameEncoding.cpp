// The road of one device frame: the sub-frame count, each sub-frame's
// uniforms and scene passes, accumulation, then the post chain.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/gpu/detail/State.h"
#include "engine/render/EngineFrame.h"
#include "engine/render/HiddenBody.h"
#include "engine/render/MotionBlurPlan.h"

namespace engine {

using gpu::BindGroup;
using gpu::CommandEncoder;
using gpu::LoadOp;
using gpu::RenderPassColorAttachment;
using gpu::RenderPassDepthStencilAttachment;
using gpu::RenderPassEncoder;
using gpu::StoreOp;
using gpu::Timestamps;
using render::PostLoad;

gpu::Status Engine::render(double t, const View& input, const View& output) {
    return render_multi_duo(1, input, std::nullopt, {}, std::nullopt, output, t, 0);
}

gpu::Status Engine::render_blurred(uint32_t max_samples, const View& input, const View& output, double t,
                              double frame_duration) {
    return render_multi_duo(max_samples, input, std::nullopt, {}, std::nullopt, output, t, frame_duration);
}

gpu::Status Engine::submit(CommandEncoder& encoder) {
    // The shared device runs one submission at a time: a frame that gives way
    // hands its work over between watched frames.
    if (device_.core()->gives_way) render::give_way();
    return device_.queue().submit(encoder.finish());
}

void Engine::hand_over_part(CommandEncoder& encoder) {
    if (!device_.core()->gives_way || !render::gives_way()) return;
    // A failure shows again at the frame's last submission or at its wait.
    (void)submit(encoder);
    encoder = device_.create_command_encoder("frame part");
}

void Engine::set_pass_timing(bool on) { timestamps_ = on ? Timestamps(device_, 512) : Timestamps(); }

gpu::Status Engine::render_multi_duo(uint32_t max_samples, const View& input, const std::optional<View>& outer,
                                std::span<const std::optional<View>> extras, const std::optional<View>& background,
                                const View& output, double t, double frame_duration) {
    if (last_frame_.device_box_only) hand_back_box_pages();
    last_frame_ = {};
    Frame frame{input, outer, extras, background ? *background : still_input_, {}, t};
    frame.video = device_.create_bind_group(
        {"video", layouts_.video, {{0, input}, {1, samplers_.video}, {2, frame.background}, {3, blurred_video_}}});

    const render::MotionBlurPlan plan = render::plan_motion_blur(
        scene_, max_samples, t, frame_duration, extras_.moves(),
        [this](double t0, double t1) { return overlay_motion(t0, t1); });
    if (plan.samples < 2) {
        last_frame_.sub_frames = 1;
        last_frame_.drawn_sub_frames = 1;
        UniformSlot& s = slot(0);
        upload_devices(upload_uniforms(s, t), t, outer.has_value());
        update_overlays(t);
        CommandEncoder encoder = device_.create_command_encoder("frame");
        timestamps_.restart(encoder);
        mark(encoder, "start");
        encode_scene(encoder, frame, s, t);
        const bool front = encode_front(encoder, frame, s, t, front_titles_);
        encode_post_lens(encoder, linear_scene_, front ? &front_titles_ : nullptr, output, true, t, s);
        mark(encoder, "post");
        return submit(encoder);
    }

    const uint32_t n = plan.samples;
    last_frame_.sub_frames = n;
    const render::MotionBlur& mb = post_.motion_blur();
    const auto time_of = [&](uint32_t i) { return std::max(t + plan.span * ((i + 0.5) / n - 0.5), 0.0); };
    // Front layers are added up only in the sub-frames that have them: the
    // others would add nothing, and a frame with none uses no accumulation.
    bool any_front = false;
    for (uint32_t i = 0; i < n; ++i) {
        if (stop_ && stop_->load(std::memory_order_relaxed)) {
            return fail(gpu::Error{gpu::ErrorCode::Stopped, "the frame was stopped before its end"});
        }
        const double ti = time_of(i);
        // The sub-frames after it that would draw the same picture (the
        // frame's first, held at time 0; the scene at rest) are drawn with it,
        // once, weighted by their count.
        uint32_t same = 1;
        while (i + same < n && same_sub_frame(ti, time_of(i + same), outer.has_value())) ++same;
        const double share = double(same) / n;
        ++last_frame_.drawn_sub_frames;
        UniformSlot& s = slot(i);
        upload_devices(upload_uniforms(s, ti), ti, outer.has_value());
        update_overlays(ti);
        CommandEncoder encoder = device_.create_command_encoder("sub-frame");
        if (i == 0) timestamps_.restart(encoder);
        mark(encoder, "start");
        encode_scene(encoder, frame, s, ti);
        const PostLoad load = i == 0 ? PostLoad::ClearWithConstant : PostLoad::LoadWithConstant;
        post_.fullscreen(encoder, mb.accumulate, linear_scene_, black_, black_, mb.accumulation, load, nullptr, share,
                         s.main);
        // Once added up, the linear scene holds the front layers: the
        // front titles' target is their sum here.
        if (encode_front(encoder, frame, s, ti, linear_scene_)) {
            const PostLoad front_load = any_front ? PostLoad::LoadWithConstant : PostLoad::ClearWithConstant;
            post_.fullscreen(encoder, mb.accumulate, linear_scene_, black_, black_, mb.front_accumulation, front_load,
                             nullptr, share, s.main);
            any_front = true;
        }
        mark(encoder, "accumulate");
        if (gpu::Status st = submit(encoder); !st.ok()) return st;
        i += same - 1;
    }
    // The post chain reads the frame's own time, in a slot no sub-frame used.
    UniformSlot& s = slot(n);
    upload_uniforms(s, t);
    CommandEncoder encoder = device_.create_command_encoder("post");
    mark(encoder, "start");
    encode_post_lens(encoder, mb.accumulation, any_front ? &mb.front_accumulation : nullptr, output, true, t, s);
    mark(encoder, "post");
    return submit(encoder);
}

bool Engine::same_sub_frame(double a, double b, bool cover) const {
    if (!reuse_) return false;
    if (a == b) return true;
    if (cover || !extras_.empty() || foldable_in_use()) return false;
    const float aspect = scene_.aspect();
    const Globals ga = scene_.scene_state_for(a, aspect).globals;
    Globals gb = scene_.scene_state_for(b, aspect).globals;
    // The time itself reaches a sub-frame's pixels only through the stage's
    // window light and the background's motion and grain (the post chain's
    // dither and grain run once a frame).
    const bool stage_on = scene_.style.stage != Stage::none && scene_.background != BackgroundMode::transparent;
    if (!stage_on) gb.shadow.z = ga.shadow.z;
    if (std::lround(ga.bg_motion.x) == 0 && !(ga.bg_motion.w > 0)) gb.bg_motion.y = ga.bg_motion.y;
    if (!(ga == gb) || scene_.primary_visible(a) != scene_.primary_visible(b)) return false;
    return overlay_params(a) == overlay_params(b);
}

void Engine::draw_body(RenderPassEncoder& pass, const render::GpuMesh& mesh, const DeviceDrawing& how) const {
    // The general pipelines draw every triangle: the pictures they make are
    // the reference the left-out chunks must not change.
    const std::vector<bool>* hidden = general_ ? nullptr : how.hidden;
    render::BodyPass::draw(pass, mesh, *how.body, general_ ? nullptr : how.bodies, how.clay, how.dark, hidden,
                           general_ ? nullptr : how.shown);
}

void Engine::mark_unseen_chunks(CommandEncoder& encoder, const UniformSlot& s) {
    const render::GpuMesh* meshes[] = {&body_mesh_, &screen_mesh_};
    const std::optional<render::PixelBox> box =
        render::OcclusionPass::box(meshes, s.values, config_.width, config_.height);
    // A scene drawn in bands draws and reads its ids band by band too.
    const std::vector<render::PixelBox> areas =
        scene_bands(box ? *box : render::PixelBox{0, 0, config_.width, config_.height});
    for (size_t i = 0; i < areas.size(); ++i) {
        const std::optional<render::PixelBox> area = box || band_rows_ ? std::optional(areas[i]) : std::nullopt;
        if (band_rows_) {
            visible_chunks_.draw_into(band_colour(areas[i]), band_depth(areas[i]));
            encoder.take_over(band_colour(areas[i]).texture());
            encoder.take_over(band_depth(areas[i]).texture());
        }
        if (!visible_chunks_.encode(encoder, s.main, body_mesh_, screen_mesh_, &hidden_, area)) return;
        // The frame's work so far runs while this waits; what follows is
        // recorded once the chunks seen are known.
        const bool read = submit(encoder).ok() && device_.queue().wait().ok();
        encoder = device_.create_command_encoder("scene");
        if (!read) return;
        if (i + 1 < areas.size()) visible_chunks_.read_seen(body_mesh_);
    }
    last_frame_.unseen_chunks += visible_chunks_.mark_unseen(body_mesh_, hidden_);
    shown_known_ = true;
}

void Engine::encode_scene(CommandEncoder& encoder, const Frame& frame, const UniformSlot& s, double t) {
    const Style& st = scene_.style;
    const BackgroundMode bg = scene_.background;
    const bool stage_on = st.stage != Stage::none && bg != BackgroundMode::transparent;
    const bool visible = scene_.primary_visible(t);
    last_frame_.device_drawn = visible;
    if (stage_on) ensure_stage();
    if (st.reflection > 0) ensure_reflection();
    if (general_) render::make_general_pipelines(device_, layouts_, config_.msaa, stage_on, pipelines_);
    const int32_t clay = s.values.clay.w > 0.5f ? 1 : 0;
    const int32_t dark = s.values.refl.z > 0.5f ? 1 : 0;
    const render::Constants screen_choices = render::screen_constants(s.values);

    if (bg == BackgroundMode::blurredVideo || st.screen_light > 0 || stage_on) {
        const BindGroup group = device_.create_bind_group(
            {"video", layouts_.video, {{0, frame.input}, {1, samplers_.video}, {2, still_input_}, {3, black_}}});
        RenderPassEncoder pass = encoder.begin_render_pass(
            {"downsample", {{blurred_video_, std::nullopt, LoadOp::Clear, StoreOp::Store, {0, 0, 0, 1}}}, std::nullopt});
        pass.set_pipeline(pipelines_.downsample);
        pass.set_bind_group(0, s.main);
        pass.set_bind_group(1, group);
        pass.draw(3);
        last_frame_.downsample = true;
        pass.end();
        mark(encoder, "downsample");
    }
    const render::DeviceDraws draws = prepare_devices(encoder, frame, s, t);
    hidden_.clear();
    shown_known_ = false;
    // The primary body's pieces are left out by the specialised pipelines alone.
    const bool leaves_out_pieces = visible && !draws.duo && !general_;
    if (leaves_out_pieces) {
        const Vec4 eye = s.values.cam_pos;
        hidden_ = render::hidden_chunks(body_mesh_, screen_mesh_, s.values.inv_model.point(Vec3{eye.x, eye.y, eye.z}));
    }
    mark(encoder, "device preparation");
    const DeviceDrawing shadow_map{&pipelines_.shadow_map_device, &pipelines_.shadow_map_device, &s.main};

    if (stage_on) {
        const DepthInputs inputs(s.values, visible);
        const bool keepable = depth_keepable(draws);
        if (keepable && shadow_map_drawn_ && *shadow_map_drawn_ == inputs) {
            last_frame_.shadow_map_kept = true;
        } else {
            shadow_map_drawn_.reset();
            if (keepable) shadow_map_drawn_ = inputs;
            RenderPassEncoder pass = stage_pass_.begin_shadow_map(encoder, pipelines_, s.main);
            if (visible) draw_primary(pass, draws, shadow_map);
            extras_.draw(pass, draws, shadow_map, general_);
            pass.end();
            mark(encoder, "shadow map");
        }
    }

    // The occlusion points lie in the multisampled colour's memory with the
    // post chain's targets of the frame before (without it, in the linear
    // scene's), and the occlusion depth in the scene depth's: the occlusion
    // passes first, then the visibility pass's and the scene's.
    encoder.take_over(points_.texture());
    encode_occlusion(encoder, draws, s, visible, stage_on);
    mark(encoder, "occlusion");
    hand_over_part(encoder);
    encoder.take_over(depth_.texture());
    if (msaa_color_) encoder.take_over(msaa_color_.texture());
    if (visible_chunks_ && unseen_left_out_ && leaves_out_pieces) mark_unseen_chunks(encoder, s);
    // The scene pass draws only what its view holds (the passes before may
    // reach past it).
    if (leaves_out_pieces) {
        last_frame_.outside_view_chunks +=
            render::hide_outside_view(body_mesh_, s.values.view_proj * s.values.model, hidden_);
    }
    encoder.take_over(linear_scene_.texture());

    // Depth of field reads the scene depth; otherwise it need not be kept.
    const bool keep_depth = lens_blur_at(t) > 0 || lens_blur_at(frame.t) > 0;
    RenderPassColorAttachment color{linear_scene_, std::nullopt, LoadOp::Clear, StoreOp::Store, {0, 0, 0, 1}};
    if (msaa_color_) color = {msaa_color_, linear_scene_, LoadOp::Clear, StoreOp::Discard, {0, 0, 0, 1}};
    RenderPassDepthStencilAttachment depth{depth_, LoadOp::Clear, keep_depth ? StoreOp::Store : StoreOp::Discard, 1.0f};
    const std::optional<render::PixelBox> box = device_only_box(draws, s, visible, stage_on, keep_depth);
    gpu::RenderPassDescriptor scene_pass{"scene", {color}, depth};
    if (box) {
        encode_outside_box(encoder, frame, s, *box);
        // Cleared, drawn and resolved in the box only: the linear scene
        // keeps what the pass before drew around it.
        scene_pass.render_area = *box;
        last_frame_.device_box_only = true;
    }
    // A scene drawn in bands: each band cleared, drawn and resolved (and its
    // nearest depth kept) before the next draws over the same pages.
    const bool banded = band_rows_ != 0;
    if (banded && keep_depth) encoder.take_over(nearest_depth_.texture());
    for (const render::PixelBox& area :
         scene_bands(box ? *box : render::PixelBox{0, 0, config_.width, config_.height})) {
        const uint32_t y0 = area[1], y1 = area[1] + area[3];
        if (banded) {
            scene_pass.render_area = area;
            scene_pass.color_attachments[0].view = band_colour(area);
            scene_pass.depth_stencil_attachment->view = band_depth(area);
            encoder.take_over(band_colour(area).texture());
            encoder.take_over(band_depth(area).texture());
        }
        // A band draws only the body's pieces that can land in it.
        std::vector<bool> band_hidden;
        if (banded && leaves_out_pieces) {
            band_hidden = hidden_;
            const float h = float(config_.height), c = 1 - float(y0 + y1) / h, k = float(y1 - y0) / h;
            const Mat4 to_band = Mat4::from_cols({1, 0, 0, 0}, {0, 1 / k, 0, 0}, {0, 0, 1, 0}, {0, -c / k, 0, 1});
            (void)render::hide_outside_view(body_mesh_, to_band * s.values.view_proj * s.values.model, band_hidden);
        }
        const std::vector<bool>& pieces_hidden = banded && leaves_out_pieces ? band_hidden : hidden_;
        RenderPassEncoder pass = encoder.begin_render_pass(scene_pass);
        if (box || banded) pass.set_scissor_rect(area[0], area[1], area[2], area[3]);
        pass.set_bind_group(0, s.main);
        pass.set_bind_group(1, frame.video);
        // Opaque devices drawn before the opaque stage spare the stage the pixels
        // they hide. Only when nothing blends between the two: no floor
        // reflection, back titles, device picture, foldable or extra device.
        // Without a stage, a cheap frame draws the backdrop and the shadow after
        // the devices as well.
        const bool devices_first = (stage_on || config_.backdrop_behind_devices) && !general_ &&
                                   st.reflection <= 0 && !overlays_due(overlay::LayerDepth::Back) && !setup_.picture &&
                                   !draws.duo && !render::ExtraDevicesPass::any_shown(draws);
        // The opaque desk stage covers most of the frame: drawn first, it leaves
        // the background only the pixels it does not cover.
        const bool background_behind = (stage_on && !general_) || devices_first;
        if (!background_behind) {
            background_pass_.draw(pass, s.values, false, general_ ? &pipelines_.bg : nullptr);
            mark(pass, "background");
        }

        const DeviceDrawing lit{&pipelines_.phone,
                                &pipelines_.screen,
                                &s.main,
                                &frame.video,
                                &GpuPicture::picture,
                                &pipelines_.device_picture,
                                &body_pass_.lit(),
                                clay,
                                dark,
                                &screen_pass_.lit(),
                                &screen_choices,
                                &pieces_hidden,
                                shown_known_ ? &visible_chunks_.shown() : nullptr};
        if (devices_first) {
            if (visible) draw_primary(pass, draws, lit);
            pass.set_bind_group(0, s.main);
            pass.set_bind_group(1, frame.video);
        }
        if (stage_on) {
            stage_pass_.draw(pass, s.values, general_ ? &pipelines_.stage : nullptr);
            mark(pass, "stage");
            if (background_behind) {
                background_pass_.draw(pass, s.values, true);
                mark(pass, "background");
            }
        } else {
            if (devices_first) {
                background_pass_.draw(pass, s.values, true);
                mark(pass, "background");
                last_frame_.backdrop_behind = true;
            }
            // A device picture casts the shadow of its own outline; the foldable has none.
            const auto shadow = [this](const Globals& values, bool picture) -> const gpu::RenderPipeline& {
                if (!general_) return shadow_pass_.pipeline(values, picture);
                return picture ? pipelines_.device_picture_shadow : pipelines_.shadow;
            };
            if (devices_first) {
                if (visible) {
                    pass.set_pipeline(shadow_pass_.behind(s.values));
                    pass.draw(6);
                }
            } else if (visible && !draws.duo && setup_.picture) {
                draw_picture(pass, shadow(s.values, true), &GpuPicture::outline, s.main);
            } else if (visible) {
                pass.set_pipeline(shadow(s.values, false));
                pass.draw(6);
            }
            extras_.draw_shadows(pass, draws, shadow, s.main);
        }
        if (st.reflection > 0) {
            const DeviceDrawing mirrored{&pipelines_.reflection_body,
                                         &pipelines_.reflection_screen,
                                         &s.main,
                                         &frame.video,
                                         &GpuPicture::reflection,
                                         &pipelines_.device_picture_reflection,
                                         &body_pass_.mirrored(),
                                         clay,
                                         dark,
                                         &screen_pass_.mirrored(),
                                         &screen_choices};
            if (visible) draw_primary(pass, draws, mirrored);
            extras_.draw(pass, draws, mirrored, general_);
            mark(pass, "reflection");
        }
        draw_overlays(pass, overlay::LayerDepth::Back, pipelines_.overlay_flat, s.main);
        if (visible && !devices_first) draw_primary(pass, draws, lit);
        extras_.draw(pass, draws, lit, general_);
        mark(pass, "devices");
        draw_overlays(pass, overlay::LayerDepth::Scene, pipelines_.overlay_scene, s.main);
        pass.end();
        if (banded && keep_depth) encode_nearest_depth(encoder, area);
    }
    mark(encoder, "scene end");
    hand_over_part(encoder);
}

// The software renderer makes a target's pages as a pass first touches them
// and keeps them: a box that moves through an export would fault in the
// whole of the multisampled colour and depth (398 MB at 3840x2160), in
// which the occlusion points lie, row by row. Handed back once a frame drew
// only its box, they hold no more than the next frame's box, which makes its
// pages afresh.
void Engine::hand_back_box_pages() {
    if (!msaa_color_) return;
    // The frame before still runs: a later frame gives them back.
    if (!device_.hand_back_idle_pages(msaa_color_.texture())) return;
    (void)device_.hand_back_idle_pages(depth_.texture());
    (void)device_.hand_back_idle_pages(points_.texture());  // none where they lie in the colour's
    if (scene_memory_) (void)device_.hand_back_idle_pages(scene_memory_.texture());
}

std::optional<render::PixelBox> Engine::device_only_box(const render::DeviceDraws& draws, const UniformSlot& s,
                                                        bool visible, bool stage_on, bool keep_depth) const {
    if (!outside_box_ || whole_scene_multisampled_ || general_ || !visible || !msaa_color_) return std::nullopt;
    // Anything else in the scene pass may have edges anywhere.
    if (stage_on || scene_.style.reflection > 0 || keep_depth || draws.duo || setup_.picture || !extras_.empty() ||
        overlays_due(overlay::LayerDepth::Back) || overlays_due(overlay::LayerDepth::Scene)) {
        return std::nullopt;
    }
    const render::GpuMesh* meshes[] = {&body_mesh_, &screen_mesh_};
    const std::optional<render::PixelBox> box =
        render::OcclusionPass::box(meshes, s.values, config_.width, config_.height);
    // A device filling most of the frame leaves too little to spare a pass.
    if (!box || uint64_t((*box)[2]) * (*box)[3] * 2 > uint64_t(config_.width) * config_.height) return std::nullopt;
    return box;
}

void Engine::encode_outside_box(CommandEncoder& encoder, const Frame& frame, const UniformSlot& s,
                                const render::PixelBox& box) {
    // Every pixel is drawn here or resolved into by the scene pass: nothing
    // to clear.
    RenderPassEncoder pass =
        encoder.begin_render_pass({"scene outside the device",
                                   {{linear_scene_, std::nullopt, LoadOp::Load, StoreOp::Store, {0, 0, 0, 1}}},
                                   std::nullopt});
    pass.set_bind_group(0, s.main);
    pass.set_bind_group(1, frame.video);
    // The strips above, below, left and right of the box: the background's
    // shading costs the same at one sample, so none is spent twice.
    const uint32_t w = config_.width, h = config_.height;
    const uint32_t x1 = box[0] + box[2], y1 = box[1] + box[3];
    const render::PixelBox strips[] = {
        {0, 0, w, box[1]}, {0, y1, w, h - y1}, {0, box[1], box[0], box[3]}, {x1, box[1], w - x1, box[3]}};
    for (const render::PixelBox& strip : strips) {
        if (strip[2] == 0 || strip[3] == 0) continue;
        pass.set_scissor_rect(strip[0], strip[1], strip[2], strip[3]);
        // As the scene pass draws them: the background first, then the shadow.
        outside_box_->background.draw(pass, s.values, false);
        pass.set_pipeline(outside_box_->shadow.pipeline(s.values, false));
        pass.draw(6);
    }
    pass.end();
    mark(encoder, "outside the device");
}

std::optional<render::PixelBox> Engine::occlusion_box(const render::DeviceDraws& draws, const UniformSlot& s,
                                                      bool visible, bool shadow_map_ran) const {
    // The devices' own meshes are bounded here; anything else in the depth
    // pass (the stage, whose creases and props darken themselves, the
    // foldable, a picture) keeps the passes whole.
    if (general_ || shadow_map_ran || draws.duo || setup_.picture) return std::nullopt;
    std::optional<render::PixelBox> out;
    const auto add = [&](std::span<const render::GpuMesh* const> meshes, const Globals& g) {
        const auto b = render::OcclusionPass::box(meshes, g, config_.width, config_.height);
        if (!b) return false;
        out = out ? render::OcclusionPass::join(*out, *b) : *b;
        return true;
    };
    if (visible) {
        const render::GpuMesh* meshes[] = {&body_mesh_, &screen_mesh_};
        if (!add(meshes, s.values)) return std::nullopt;
    }
    if (!extras_.each_drawn(draws, add)) return std::nullopt;
    return out ? *out : render::PixelBox{0, 0, 1, 1};
}

std::optional<render::PixelBox> Engine::screen_only_box(const render::DeviceDraws& draws, const UniformSlot& s,
                                                        bool visible, bool shadow_map_ran) const {
    // Only the primary device in the depth: the stage's, a picture's or
    // another device's pixels before the screen would read the light there.
    if (!screen_only_grow_ || !visible || general_ || shadow_map_ran || draws.duo || setup_.picture ||
        foldable_in_use() || render::ExtraDevicesPass::any_shown(draws))
        return std::nullopt;
    auto box = render::screen_only_pixels(body_mesh_, screen_mesh_, s.values, config_.width, config_.height, 1.0f);
    if (!box || *screen_only_grow_ == 0) return box;
    const int64_t grow = *screen_only_grow_;
    const auto at = [](int64_t v, uint32_t most) { return uint32_t(std::clamp<int64_t>(v, 0, most)); };
    const uint32_t x0 = at(int64_t((*box)[0]) - grow, config_.width), y0 = at(int64_t((*box)[1]) - grow, config_.height);
    const uint32_t x1 = at(int64_t((*box)[0] + (*box)[2]) + grow, config_.width);
    const uint32_t y1 = at(int64_t((*box)[1] + (*box)[3]) + grow, config_.height);
    if (x1 <= x0 || y1 <= y0) return std::nullopt;
    return render::PixelBox{x0, y0, x1 - x0, y1 - y0};
}

void Engine::encode_occlusion(CommandEncoder& encoder, const render::DeviceDraws& draws, const UniformSlot& s,
                              bool visible, bool shadow_map_ran) {
    // Extra devices darken one another even when the look is flat.
    if (!config_.occlusion || (scene_.style.flat && extras_.empty() && !shadow_map_ran)) {
        occlusion_pass_.encode_none(encoder);
        occlusion_drawn_.reset();
        return;
    }
    last_frame_.occlusion = true;
    // The passes read no time, so equal uniforms without it draw the light
    // the target still holds.
    const bool keepable = depth_keepable(draws);
    const DepthInputs inputs(s.values, visible);
    if (keepable && occlusion_drawn_ && *occlusion_drawn_ == inputs) {
        last_frame_.occlusion_kept = true;
        return;
    }
    occlusion_drawn_.reset();
    if (keepable) occlusion_drawn_ = inputs;
    const std::optional<render::PixelBox> unread = screen_only_box(draws, s, visible, shadow_map_ran);
    if (unread) last_frame_.screen_only_pixels += uint64_t((*unread)[2]) * (*unread)[3];
    occlusion_pass_.encode(
        encoder, pipelines_, s.main, s.plain, occlusion_box(draws, s, visible, shadow_map_ran),
        [&](RenderPassEncoder& pass) {
            if (shadow_map_ran) stage_pass_.draw_depth(pass, pipelines_);
            DeviceDrawing depth{&pipelines_.device_depth, &pipelines_.device_depth, &s.main};
            depth.hidden = &hidden_;
            if (visible) draw_primary(pass, draws, depth);
            extras_.draw(pass, draws, depth, general_);
        },
        timestamps_, unread);
}

bool Engine::depth_keepable(const render::DeviceDraws& draws) const {
    // The stage's mesh changes only with a set-up change, which forgets what was drawn.
    return reuse_frames_ && !general_ && !draws.duo && !setup_.picture && extras_.empty() && !foldable_in_use();
}

Engine::DepthInputs::DepthInputs(const Globals& g, bool shown) : values(g), visible(shown) {
    values.shadow.z = 0;
    values.bg_motion.y = 0;
}

bool Engine::DepthInputs::operator==(const DepthInputs& other) const {
    // To the bit: a NaN uniform draws what it drew before too.
    return visible == other.visible && std::memcmp(&values, &other.values, sizeof(Globals)) == 0;
}

bool Engine::encode_front(CommandEncoder& encoder, const Frame& frame, const UniformSlot& s, double t,
                          const View& target) {
    // Front overlay layers and face cams are the only things drawn in front;
    // a scene without them records nothing here.
    setup_.overlay_draws.front = 0;
    const auto face_cams = face_cams_due(frame, t);
    if (!overlays_due(overlay::LayerDepth::Front) && face_cams.empty()) return false;
    RenderPassEncoder pass = encoder.begin_render_pass(
        {"front titles", {{target, std::nullopt, LoadOp::Clear, StoreOp::Store, {0, 0, 0, 0}}}, std::nullopt});
    draw_overlays(pass, overlay::LayerDepth::Front, pipelines_.front_titles, s.main);
    extras_.draw_face_cams(pass, pipelines_.face_cam, face_cams);
    last_frame_.front = true;
    pass.end();
    mark(encoder, "front");
    return true;
}

}  // namespace engine
