#pragma once
// What one device frame is drawn from, shared by the files that encode it.
#include <optional>
#include <span>

#include "engine/render/Engine.h"

namespace engine {

struct Engine::Frame {
    View input;
    std::optional<View> outer;
    std::span<const std::optional<View>> extras;
    View background;  // the background video frame, else "still input"
    gpu::BindGroup video;  // input, sampler, background, "blurred video"
    double t = 0;     // the frame's own time (sub-frames differ)
};

}  // namespace engine
