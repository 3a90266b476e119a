// The road of one device frame: the sub-frame count, each sub-frame's
// uniforms and scene passes, accumulation, then the post chain.
#include <algorithm>

#include "engine/render/Engine.h"
#include "engine/render/MotionBlurPlan.h"

namespace engine {

using namespace gpu;
using render::PostLoad;

struct Engine::Frame {
    View input;
    std::optional<View> outer;
    std::span<const std::optional<View>> extras;
    View background;  // the background video frame, else "still input"
    BindGroup video;  // input, sampler, background, "blurred video"
    double t = 0;     // the frame's own time (sub-frames differ)
};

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

    const render::MotionBlurPlan plan = render::plan_motion_blur(scene_, max_samples, t, frame_duration);
    if (plan.samples < 2) {
        last_frame_.sub_frames = 1;
        UniformSlot& s = slot(0);
        upload_uniforms(s, t);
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
        upload_uniforms(s, ti);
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

    if (stage_on) {
        RenderPassEncoder pass =
            encoder.begin_render_pass({"3d shadow map", {}, RenderPassDepthStencilAttachment{shadow_map_}});
        pass.set_bind_group(0, s.main);
        pass.set_pipeline(pipelines_.shadow_map_stage);
        draw_mesh(pass, stage_mesh_);
        if (visible) {
            pass.set_pipeline(pipelines_.shadow_map_device);
            draw_mesh(pass, body_mesh_);
            draw_mesh(pass, screen_mesh_);
        }
    }

    encode_occlusion(encoder, frame, s, visible, stage_on);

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
    } else if (visible) {
        pass.set_pipeline(pipelines_.shadow);
        pass.draw(6);
    }
    if (st.reflection > 0 && visible) {
        pass.set_pipeline(pipelines_.reflection_body);
        draw_mesh(pass, body_mesh_);
        pass.set_pipeline(pipelines_.reflection_screen);
        draw_mesh(pass, screen_mesh_);
    }
    if (visible) {
        pass.set_pipeline(pipelines_.phone);
        draw_mesh(pass, body_mesh_);
        pass.set_pipeline(pipelines_.screen);
        draw_mesh(pass, screen_mesh_);
    }
}

void Engine::encode_occlusion(CommandEncoder& encoder, const Frame&, const UniformSlot& s, bool visible,
                              bool shadow_map_ran) {
    const RenderPassColorAttachment white{occlusion_, std::nullopt, LoadOp::Clear, StoreOp::Store, {1, 1, 1, 1}};
    // Extra devices darken one another; this engine draws none of them yet.
    const bool extra_devices = false;
    if (scene_.style.flat && !extra_devices && !shadow_map_ran) {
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
        if (visible) {
            pass.set_pipeline(pipelines_.device_depth);
            draw_mesh(pass, body_mesh_);
            draw_mesh(pass, screen_mesh_);
        }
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

bool Engine::encode_front(CommandEncoder&, const Frame&, const UniformSlot&, double) {
    // Front overlay layers and face cams are the only things drawn in front;
    // a scene without them records nothing here.
    return false;
}

}  // namespace engine
