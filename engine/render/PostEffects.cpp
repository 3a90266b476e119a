// The post chain's sizes, and how a frame runs it: the lens blur when the
// style or the camera asks for it, bloom by the style.
#include "engine/camera/CameraOffset.h"
#include "engine/render/Engine.h"

namespace engine {

namespace render {

std::vector<gpu::Extent> bloom_level_sizes(uint32_t width, uint32_t height) {
    std::vector<gpu::Extent> levels;
    uint32_t a = width, b = height;
    if (a <= 7 || b <= 7) return levels;
    for (;;) {
        levels.push_back({a >> 1, b >> 1});
        if (a < 16 || b < 16 || levels.size() == 7) break;
        a >>= 1;
        b >>= 1;
    }
    return levels;
}

}  // namespace render

float Engine::lens_blur_at(double t) const {
    return scene_.style.lens_blur + camera::offset_at(scene_.camera_moves, t).blur;
}

void Engine::encode_post_lens(gpu::CommandEncoder& encoder, const View& scene, const View* front, const View& output,
                              bool allow_lens_blur, double t, const UniformSlot& s) {
    const render::PostChain::Look look{allow_lens_blur && lens_blur_at(t) > 0, scene_.style.bloom,
                                       scene_.style.bloom_spread};
    const render::PostChain::Ran ran =
        post_.encode(encoder, scene, front, output, look, s.values, s.main, general_, timestamps_);
    last_frame_.lens_blur = last_frame_.lens_blur || ran.lens_blur;
    last_frame_.bloom = last_frame_.bloom || ran.bloom;
    last_frame_.blur_finished = last_frame_.blur_finished || ran.blur_finished;
    last_frame_.quick_blur = last_frame_.quick_blur || ran.quick_blur;
}

}  // namespace engine
