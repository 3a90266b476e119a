// The road of one device frame: the sub-frame count, each sub-frame's
// uniforms and scene passes, accumulation, then the post chain.
#include <algorithm>

#include "engine/render/EngineFrame.h"
#include "engine/render/MotionBlurPlan.h"

namespace engine {

using namespace gpu;
using render::PostLoad;

gpu::Status Engine::render(double t, const View& input, const View& output) {
    return render_multi_duo(1, input, std::nullopt, {}, std::nullopt, output, t, 0);
}

gpu::Status Engine::render_blurred(uint32_t max_samples, const View& input, const View& output, double t,
                              double frame_duration) {
    return render_multi_duo(max_samples, input, std::nullopt, {}, std::nullopt, output, t, frame_duration);
}

gpu::Status Engine::render_with_background(uint32_t max_samples, const View& input, const std::optional<View>& background,
                                      const View& output, double t, double frame_duration) {
    return render_multi_duo(max_samples, input, std::nullopt, {}, background, output, t, frame_duration);
}

gpu::Status Engine::submit(CommandEncoder& encoder) { return device_.queue().submit(encoder.finish()); }

gpu::Status Engine::render_multi_duo(uint32_t max_samples, const View& input, const std::optional<View>& outer,
                                std::span<const std::optional<View>> extras, const std::optional<View>& background,
                                const View& output, double t, double frame_duration) {
    last_frame_ = {};
    Frame frame{input, outer, extras, background ? *background : still_input_, {}, t};
    frame.video = device_.create_bind_group(
        {"video", layouts_.video, {{0, input}, {1, samplers_.video}, {2, frame.background}, {3, blurred_video_}}});

    const render::MotionBlurPlan plan = render::plan_motion_blur(
        scene_, max_samples, t, frame_duration, extra_moves_,
        [this](double t0, double t1) { return overlay_motion(t0, t1); });
    if (plan.samples < 2) {
        last_frame_.sub_frames = 1;
        UniformSlot& s = slot(0);
        upload_devices(upload_uniforms(s, t), t, outer.has_value());
        update_overlays(t);
        CommandEncoder encoder = device_.create_command_encoder("frame");
        encode_scene(encoder, frame, s, t);
        const bool front = encode_front(encoder, frame, s, t);
        encode_post_lens(encoder, linear_scene_, front ? front_titles_ : black_, output, true, t, s);
        return submit(encoder);
    }

    const uint32_t n = plan.samples;
    last_frame_.sub_frames = n;
    const render::MotionBlur& mb = motion_blur();
    const double share = 1.0 / n;
    for (uint32_t i = 0; i < n; ++i) {
        const double ti = std::max(t + plan.span * ((i + 0.5) / n - 0.5), 0.0);
        UniformSlot& s = slot(i);
        upload_devices(upload_uniforms(s, ti), ti, outer.has_value());
        update_overlays(ti);
        CommandEncoder encoder = device_.create_command_encoder("sub-frame");
        encode_scene(encoder, frame, s, ti);
        const bool front = encode_front(encoder, frame, s, ti);
        const PostLoad load = i == 0 ? PostLoad::ClearWithConstant : PostLoad::LoadWithConstant;
        fullscreen_with(encoder, mb.accumulate, linear_scene_, black_, black_, mb.accumulation, load, nullptr, share, s);
        fullscreen_with(encoder, mb.accumulate, front ? front_titles_ : black_, black_, black_, mb.front_accumulation,
                        load, nullptr, share, s);
        if (gpu::Status st = submit(encoder); !st.ok()) return st;
    }
    // The post chain reads the frame's own time, in a slot no sub-frame used.
    UniformSlot& s = slot(n);
    upload_uniforms(s, t);
    CommandEncoder encoder = device_.create_command_encoder("post");
    encode_post_lens(encoder, mb.accumulation, mb.front_accumulation, output, true, t, s);
    return submit(encoder);
}

void Engine::draw_mesh(RenderPassEncoder& pass, const render::GpuMesh& mesh) const {
    if (mesh.index_count == 0) return;
    pass.set_vertex_buffer(0, mesh.vertices);
    pass.set_index_buffer(mesh.indices, IndexFormat::Uint32);
    pass.draw_indexed(mesh.index_count);
}

void Engine::encode_scene(CommandEncoder& encoder, const Frame& frame, const UniformSlot& s, double t) {
    const Style& st = scene_.style;
    const BackgroundMode bg = scene_.background;
    const bool stage_on = st.stage != Stage::none && bg != BackgroundMode::transparent;
    const bool visible = scene_.primary_visible(t);
    last_frame_.device_drawn = visible;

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
    }
    const render::DeviceDraws draws = prepare_devices(encoder, frame, s, t);
    const DeviceDrawing shadow_map{&pipelines_.shadow_map_device, &pipelines_.shadow_map_device, &s.main};

    if (stage_on) {
        RenderPassEncoder pass =
            encoder.begin_render_pass({"3d shadow map", {}, RenderPassDepthStencilAttachment{shadow_map_}});
        pass.set_bind_group(0, s.main);
        pass.set_pipeline(pipelines_.shadow_map_stage);
        draw_mesh(pass, stage_mesh_);
        if (visible) draw_primary(pass, draws, shadow_map);
        draw_extras(pass, draws, shadow_map);
    }

    encode_occlusion(encoder, draws, s, visible, stage_on);

    // Depth of field reads the scene depth; otherwise it need not be kept.
    const bool keep_depth = lens_blur_at(t) > 0 || lens_blur_at(frame.t) > 0;
    RenderPassColorAttachment color{linear_scene_, std::nullopt, LoadOp::Clear, StoreOp::Store, {0, 0, 0, 1}};
    if (msaa_color_) color = {msaa_color_, linear_scene_, LoadOp::Clear, StoreOp::Discard, {0, 0, 0, 1}};
    RenderPassDepthStencilAttachment depth{depth_, LoadOp::Clear, keep_depth ? StoreOp::Store : StoreOp::Discard, 1.0f};
    RenderPassEncoder pass = encoder.begin_render_pass({"scene", {color}, depth});
    pass.set_bind_group(0, s.main);
    pass.set_bind_group(1, frame.video);
    pass.set_pipeline(pipelines_.bg);
    pass.draw(3);

    if (stage_on) {
        pass.set_pipeline(pipelines_.stage);
        pass.set_bind_group(2, shadow_map_group_);
        draw_mesh(pass, stage_mesh_);
    } else {
        // A device picture casts the shadow of its own outline; the foldable has none.
        if (visible && (draws.duo || !draw_picture(pass, pipelines_.device_picture_shadow, &GpuPicture::outline,
                                                    s.main))) {
            pass.set_pipeline(pipelines_.shadow);
            pass.draw(6);
        }
        draw_extra_shadows(pass, draws, s.main);
    }
    if (st.reflection > 0) {
        const DeviceDrawing mirrored{&pipelines_.reflection_body, &pipelines_.reflection_screen, &s.main, &frame.video,
                                     &GpuPicture::reflection, &pipelines_.device_picture_reflection};
        if (visible) draw_primary(pass, draws, mirrored);
        draw_extras(pass, draws, mirrored);
    }
    draw_overlays(pass, overlay::LayerDepth::Back, pipelines_.overlay_flat, s.main);
    const DeviceDrawing lit{&pipelines_.phone, &pipelines_.screen, &s.main, &frame.video, &GpuPicture::picture,
                            &pipelines_.device_picture};
    if (visible) draw_primary(pass, draws, lit);
    draw_extras(pass, draws, lit);
    draw_overlays(pass, overlay::LayerDepth::Scene, pipelines_.overlay_scene, s.main);
}

void Engine::encode_occlusion(CommandEncoder& encoder, const render::DeviceDraws& draws, const UniformSlot& s,
                              bool visible, bool shadow_map_ran) {
    const RenderPassColorAttachment white{occlusion_, std::nullopt, LoadOp::Clear, StoreOp::Store, {1, 1, 1, 1}};
    // Extra devices darken one another even when the look is flat.
    if (scene_.style.flat && extras_.empty() && !shadow_map_ran) {
        encoder.begin_render_pass({"no occlusion", {white}, std::nullopt});
        return;
    }
    last_frame_.occlusion = true;
    {
        RenderPassEncoder pass =
            encoder.begin_render_pass({"device depth", {}, RenderPassDepthStencilAttachment{occlusion_depth_}});
        pass.set_bind_group(0, s.main);
        if (shadow_map_ran) {
            pass.set_pipeline(pipelines_.stage_depth);
            draw_mesh(pass, stage_mesh_);
        }
        const DeviceDrawing depth{&pipelines_.device_depth, &pipelines_.device_depth, &s.main};
        if (visible) draw_primary(pass, draws, depth);
        draw_extras(pass, draws, depth);
    }
    {
        RenderPassEncoder pass = encoder.begin_render_pass(
            {"occlusion", {{occlusion_raw_, std::nullopt, LoadOp::Clear, StoreOp::Store, {1, 1, 1, 1}}}, std::nullopt});
        pass.set_pipeline(pipelines_.occlusion);
        pass.set_bind_group(0, s.plain);
        pass.set_bind_group(1, occlusion_group_);
        pass.draw(3);
    }
    RenderPassEncoder pass = encoder.begin_render_pass({"occlusion smoothing", {white}, std::nullopt});
    pass.set_pipeline(pipelines_.occlusion_smooth);
    pass.set_bind_group(0, s.plain);
    pass.set_bind_group(1, occlusion_smoothing_group_);
    pass.draw(3);
}

bool Engine::encode_front(CommandEncoder& encoder, const Frame& frame, const UniformSlot& s, double t) {
    // Front overlay layers and face cams are the only things drawn in front;
    // a scene without them records nothing here.
    setup_.overlay_draws.front = 0;
    const auto face_cams = face_cams_due(frame, t);
    if (!front_overlays_due() && face_cams.empty()) return false;
    RenderPassEncoder pass = encoder.begin_render_pass(
        {"front titles", {{front_titles_, std::nullopt, LoadOp::Clear, StoreOp::Store, {0, 0, 0, 0}}}, std::nullopt});
    draw_overlays(pass, overlay::LayerDepth::Front, pipelines_.front_titles, s.main);
    draw_face_cams(pass, face_cams);
    last_frame_.front = true;
    return true;
}

}  // namespace engine
