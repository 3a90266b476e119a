#pragma once
// What a FrameRenderer handle points at: one engine behind one lock, and
// what it takes to build that engine again after its GPU device is lost.
#include <functional>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "OstrelBindings/RenderSettings.h"
#include "engine/render/Engine.h"
#include "engine/render/SceneTwin.h"
#include "ffi/Handle.h"
#include "ffi/Surface.h"

namespace ffi {

struct RendererObject {
    RendererObject(engine::EngineConfig c, engine::render::DeviceUse u, std::unique_ptr<engine::Engine> e)
        : config(std::move(c)), use(u), engine(std::move(e)) {}
    // A scene twin: set-ups and queries only, nothing drawn.
    explicit RendererObject(engine::SceneTwin t) : twin(std::make_unique<engine::SceneTwin>(std::move(t))) {}

    // Callers hold `lock` for everything below.
    PoisonMutex lock;
    engine::EngineConfig config;  // what the engine was built from
    engine::render::DeviceUse use = engine::render::DeviceUse::own;
    std::unique_ptr<engine::Engine> engine;  // none for a twin
    std::unique_ptr<engine::SceneTwin> twin;
    // The fallback textures of caller surfaces, on the engine's device.
    SurfacePool surfaces;
    // The device failed during an earlier call: the next render builds a
    // new engine. Until then set-up and queries use the old one.
    bool lost = false;

    // The engine to render with, built again on a new device first when the
    // device was lost, with every set-up operation's latest value applied
    // again. Throws RenderError Gpu when no new engine can be built; the
    // next render tries again; InvalidInput for a twin.
    engine::Engine& ready();
    // Applies a set-up operation and keeps it for a rebuild, replacing the
    // earlier value of the same operation (`key`).
    void set_up(std::string_view key, std::function<void(engine::Engine&)> apply);
    // Waits for the submitted work and throws RenderError Gpu when it
    // failed; after a real loss the next render rebuilds.
    void wait();

private:
    struct SetUp {
        std::string_view key;
        std::function<void(engine::Engine&)> apply;
    };
    std::vector<SetUp> set_ups_;  // in the order of their last calls
};

// The engine configuration a renderer is built from (no GPU touched).
// Throws RenderError InvalidSurface for a background picture of the wrong
// size, Fault for an enum value that is not a case.
engine::EngineConfig engine_config(const ostrel::RenderSettings& settings);

// A new engine from `config`; throws RenderError Gpu when no GPU opens,
// InvalidInput for a request the device cannot draw.
std::unique_ptr<engine::Engine> open_engine(const engine::EngineConfig& config, engine::render::DeviceUse use);

}  // namespace ffi
