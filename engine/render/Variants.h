#pragma once
// Pipelines specialised to the look. A software GPU runs every side of a
// branch a shader takes per pixel, so each pass draws with a pipeline whose
// look-wide choices are fixed as specialization constants: one pipeline per
// set of choices, built the first time a frame needs it. The choices are
// read from the very uniform block the frame uploads, so a specialised
// pipeline takes the branches the general one would.
#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include "engine/gpu/RenderPipeline.h"
#include "engine/scene/Globals.h"

namespace engine::render {

using Constants = std::vector<int32_t>;

class Variants {
public:
    using Build = std::function<gpu::RenderPipeline(const Constants&)>;

    Variants() = default;
    explicit Variants(Build build) : build_(std::move(build)) {}

    // The pipeline for `constants`, built now if no frame needed it before.
    const gpu::RenderPipeline& get(const Constants& constants);
    // Builds those of `wanted` no frame needed before, at once on the
    // machine's threads, so that a frame asking for them finds them built.
    void prime(const std::vector<Constants>& wanted);
    size_t size() const { return built_.size(); }

private:
    Build build_;
    std::map<Constants, gpu::RenderPipeline> built_;
};

// The background pass's choices: mode, gradient kind, motion, blend kind,
// whether the studio light shows, the pattern's kind (0: none), then whether
// the device glow, the grain and the screen light show.
Constants background_constants(const Globals& g);

// A device body's: the run's shading class, clay and the dark look (each 0
// or 1), then past the screen's three (left to the pixel) the run's streak
// (`body_run_streak`).
Constants body_constants(int32_t run_shading, int32_t clay, int32_t dark);

// The desk stage's: kind, mood and lamp (the shading class is the run's).
Constants stage_constants(const Globals& g, int32_t shading);

// The device screen's: whether any of it can be part asleep, and whether the
// pointer and the highlights show (the body's three choices left per pixel),
// then past the body's streak whether it reads the recording on the coarse grid.
Constants screen_constants(const Globals& g);

// A device's shadow's: for the vertex stage where it lies (0 cast onto the
// wall, 1 on the floor, 2 under a laptop's base) and whether the device lies
// on its side; then for the fragment stage whether the floor shows a pool of
// light instead, and either (`picture`: a device picture's shadow) whether it
// lies on the floor, or whether the desk stage is on and the device stands on
// it as a display.
Constants shadow_constants(const Globals& g, bool picture);

// The final pass's: whether bloom glow and front titles are bound (else the
// black texel is), whether the vignette and the grain show, and whether the
// target keeps encoded values.
Constants final_constants(const Globals& g, bool glow, bool front);

}  // namespace engine::render
