// Photographic scene frames: the room, each screen's recording and glow
// added onto it, the front overlay layers, then the usual lens and final
// passes. The GPU objects are made on the first plate frame and kept.
#include "engine/render/PlatePass.h"

#include <algorithm>
#include <limits>

#include "engine/render/EngineFrame.h"

namespace engine {

using gpu::CommandEncoder;
using gpu::Queue;
using gpu::TextureFormat;

namespace plate {

std::vector<PlatePlanEntry> plan_plate(const PlateScene& scene) {
    const uint32_t count =
        static_cast<uint32_t>(std::min<size_t>(scene.screens.size(), std::numeric_limits<uint32_t>::max()));
    std::vector<PlatePlanEntry> out;
    for (uint32_t i = 0; i < std::min(count, kScreenSlots); ++i) {
        const PlateScreen& s = scene.screens[i];
        if (!s.recording) continue;
        const std::optional<Homography> h = homography(s.corners);
        if (!h) continue;
        const ScreenInputs in{i,           count, s.aspect,   s.quarter_turns, scene.brightness, s.spill_gain,
                              scene.spill.has_value(), scene.view, s.crop};
        out.push_back({i, screen_params(*h, in)});
    }
    return out;
}

}  // namespace plate

const plate::Plate& Engine::plate_objects() {
    if (!plate_) {
        const auto make_target = [this](const std::string& label, uint32_t w, uint32_t h, TextureFormat format) {
            return target(label, w, h, format);
        };
        plate_ = plate::make_plate(device_, {layouts_.globals, layouts_.video}, make_target);
    }
    return *plate_;
}

gpu::Status Engine::render_plate(const plate::PlateScene& scene, const View& output, double t) {
    last_frame_ = {};
    last_frame_.sub_frames = 1;
    UniformSlot& s = slot(0);
    upload_uniforms(s, t);
    update_overlays(t);
    const plate::Plate& p = plate_objects();
    const Queue& queue = device_.queue();
    CommandEncoder encoder = device_.create_command_encoder("plate frame");
    encoder.take_over(linear_scene_.texture());  // its memory may be the occlusion points'

    plate::write_slot(queue, p, plate::kRoomSlot, plate::room_params(scene.view));
    post_.fullscreen(encoder, p.room, scene.plate, black_, black_, linear_scene_, render::PostLoad::Clear,
                     &p.groups[plate::kRoomSlot], 0, s.main);
    const View& glow = scene.spill ? *scene.spill : black_;
    for (const plate::PlatePlanEntry& e : plate::plan_plate(scene)) {
        const View& recording = *scene.screens[e.index].recording;
        plate::write_slot(queue, p, e.index, e.params);
        post_.fullscreen(encoder, p.average, recording, black_, black_, p.averages[e.index], render::PostLoad::Clear,
                         nullptr, 0, s.main);
        post_.fullscreen(encoder, p.screen, recording, scene.matte, glow, linear_scene_,
                         render::PostLoad::LoadWithConstant, &p.groups[e.index], 1, s.main);
    }

    // Only the front layers: a plate has no depth to place anything in.
    const Frame frame{scene.plate, std::nullopt, {}, still_input_, {}, t};
    const bool front = encode_front(encoder, frame, s, t, front_titles_);
    encode_post_lens(encoder, linear_scene_, front ? &front_titles_ : nullptr, output, false, t, s);
    return submit(encoder);
}

}  // namespace engine
