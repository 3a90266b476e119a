#include "ffi/FrameRendererCore.h"

#include <algorithm>
#include <string>

#include "ffi/RenderErrors.h"

namespace ffi {

std::unique_ptr<engine::Engine> open_engine(const engine::EngineConfig& config, engine::render::DeviceUse use) {
    auto engine = engine::Engine::create(config, use);
    if (!engine.ok()) {
        const engine::EngineError& error = engine.error();
        switch (error.kind) {
        case engine::EngineError::Kind::Adapter: throw errors::no_gpu_adapter(error.reason);
        case engine::EngineError::Kind::Device: throw errors::gpu_device_refused(error.reason);
        case engine::EngineError::Kind::InvalidInput: throw ostrel::RenderError::invalidInput(error.reason);
        }
    }
    return std::move(*engine);
}

engine::Engine& RendererObject::ready() {
    if (!engine) throw ostrel::RenderError::invalidInput("A scene twin answers questions and draws nothing.");
    if (!lost) return *engine;
    std::unique_ptr<engine::Engine> fresh;
    try {
        fresh = open_engine(config, use);
    } catch (const ostrel::RenderError& e) {
        throw errors::gpu_reopen_failed(e.message());
    }
    for (const SetUp& s : set_ups_) s.apply(*fresh);
    surfaces.clear();
    engine = std::move(fresh);
    lost = false;
    return *engine;
}

void RendererObject::set_up(std::string_view key, std::function<void(engine::Engine&)> apply) {
    // Set-up and queries never fail: until a render builds a new engine they
    // go to the old one, whose scene needs no GPU.
    apply(*engine);
    std::erase_if(set_ups_, [&](const SetUp& s) { return s.key == key; });
    set_ups_.push_back({key, std::move(apply)});
}

void RendererObject::wait() {
    auto waited = engine->wait();
    if (waited.ok()) return;
    // Work that may still run keeps its own textures; later frames get new ones.
    surfaces.clear();
    // A wait that only ran out of time keeps the device; its work goes on.
    if (engine->device().lost()) lost = true;
    throw ostrel::RenderError::gpu(waited.error().message);
}

}  // namespace ffi
