#pragma once
// What a FrameRenderer handle points at: one engine behind one lock.
#include <memory>

#include "engine/render/Engine.h"
#include "ffi/Handle.h"

namespace ffi {

struct RendererObject {
    explicit RendererObject(std::unique_ptr<engine::Engine> e) : engine(std::move(e)) {}

    PoisonMutex lock;
    std::unique_ptr<engine::Engine> engine;
};

// The engine configuration a renderer is built from (no GPU touched).
// Throws RenderError InvalidSurface for a background picture of the wrong
// size, Fault for an enum value that is not a case.
engine::EngineConfig engine_config(const ostrel::RenderSettings& settings);

}  // namespace ffi
