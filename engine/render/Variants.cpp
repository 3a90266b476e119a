#include "engine/render/Variants.h"

#include <cmath>

#include "engine/Style.h"

namespace engine::render {

namespace {

// The shaders name these numbers in kinds.glsl.
static_assert(int(Stage::concrete) == 1 && int(Stage::walnut) == 2 && int(Stage::oak) == 3 &&
              int(Stage::obsidian) == 4 && int(Stage::loft) == 5 && int(Stage::midnight) == 6);
static_assert(int(StageMood::daylight) == 1 && int(StageMood::goldenHour) == 2 && int(StageMood::night) == 3);

// As the shaders read a number that stands for a choice; -1 (read per
// pixel) for a number no choice could stand for.
int32_t choice(float v) { return std::fabs(v) < 1000.0f ? static_cast<int32_t>(std::round(v)) : -1; }
int32_t on(bool v) { return v ? 1 : 0; }

}  // namespace

const gpu::RenderPipeline& Variants::get(const Constants& constants) {
    auto it = built_.find(constants);
    if (it == built_.end()) it = built_.emplace(constants, build_(constants)).first;
    return it->second;
}

Constants background_constants(const Globals& g) {
    return {choice(g.bg_params.x),   choice(g.bg_grad.x),       choice(g.bg_motion.x),
            choice(g.bg_grad.z),     on(g.env_bg.x > 0.5f),     on(g.pattern.x > 0.5f),
            on(g.device_glow.w > 0), on(g.bg_motion.w > 0),     on(g.bloom.w > 0)};
}

Constants stage_constants(const Globals& g, int32_t shading) {
    return {choice(g.stage.x), choice(g.stage.z), on(g.stage.w > 0.5f), shading};
}

}  // namespace engine::render
