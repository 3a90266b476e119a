#include "engine/render/Variants.h"

#include <algorithm>
#include <cmath>

#include "engine/Style.h"
#include "engine/render/GpuMesh.h"
#include "engine/util/Tasks.h"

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

void Variants::prime(const std::vector<Constants>& wanted) {
    std::vector<Constants> missing;
    for (const Constants& k : wanted) {
        if (!built_.contains(k) && std::find(missing.begin(), missing.end(), k) == missing.end()) missing.push_back(k);
    }
    std::vector<gpu::RenderPipeline> made(missing.size());
    std::vector<par::Task> tasks;
    for (size_t i = 0; i < missing.size(); ++i) tasks.push_back([&, i] { made[i] = build_(missing[i]); });
    par::run_all(tasks);
    for (size_t i = 0; i < missing.size(); ++i) built_.emplace(std::move(missing[i]), std::move(made[i]));
}

Constants background_constants(const Globals& g) {
    return {choice(g.bg_params.x),   choice(g.bg_grad.x),       choice(g.bg_motion.x),
            choice(g.bg_grad.z),     on(g.env_bg.x > 0.5f),     g.pattern.x > 0.5f ? choice(g.pattern.x) : 0,
            on(g.device_glow.w > 0), on(g.bg_motion.w > 0),     on(g.bloom.w > 0)};
}

Constants body_constants(int32_t run_shading, int32_t clay, int32_t dark) {
    return {body_run_class(run_shading), clay, dark, -1, -1, -1, body_run_streak(run_shading)};
}

Constants stage_constants(const Globals& g, int32_t shading) {
    return {choice(g.stage.x), choice(g.stage.z), on(g.stage.w > 0.5f), shading};
}

Constants screen_constants(const Globals& g) {
    // The per-pixel sleep lies between its values at the screen's two ends;
    // the margins keep a pixel the shader would blur on the blurring side.
    const float across = g.bg_params.w > 2.0f ? g.bg_params.w - 4.0f : g.bg_params.w;
    const float a = g.style.y, b = g.style.y + across;
    const bool sleepy = !(std::fmax(a, b) <= 0.003f || std::fmin(a, b) >= 0.997f);
    const bool pointer = !(g.pointer.w <= 0.0005f || g.pointer.z <= 0.0f);
    const bool highlight = !(g.highlight_fx[0].x <= 0.0005f && g.highlight_fx[1].x <= 0.0005f);
    return {-1, -1, -1, on(sleepy), on(pointer), on(highlight), -1, on(g.censor_params.z > 0.5f)};
}

Constants shadow_constants(const Globals& g, bool picture) {
    const bool floor = g.shadow_geo.x > 0.5f;
    const int32_t place = floor ? (g.laptop_hinge.z > 0.5f ? 2 : 1) : 0;
    // The pool's brightness as the shader weighs it; a tint at the threshold
    // itself is left to each pixel, which rounds its own way.
    const Vec4& tint = g.shadow_tint;
    const float luma = 0.2126f * tint.x + 0.7152f * tint.y + 0.0722f * tint.z;
    const int32_t pool = !(floor && tint.w > 0.5f) ? 0 : (std::fabs(luma - 0.4f) < 1e-4f ? -1 : on(luma > 0.4f));
    if (picture) return {place, on(g.shadow_geo.w > 0.5f), pool, on(floor)};
    const bool stage = g.stage.x > 0.5f;
    return {place, on(g.shadow_geo.w > 0.5f), pool, on(stage), on(stage && g.refl.w < -0.1f)};
}

Constants final_constants(const Globals& g, bool glow, bool front) {
    // A transparent background takes neither vignette nor grain.
    const bool opaque = choice(g.bg_params.x) != 4;
    const int32_t vignette = opaque ? on(g.post.x > 0.0f) : 0;
    const int32_t grain = opaque ? on(g.post.z > 0.0f) : 0;
    return {on(glow), vignette, on(front), grain, on(g.post.w > 0.5f)};
}

}  // namespace engine::render
