// The playing preview's lightest renderer drawing frame after frame, with
// the window's other renderers (the full one at msaa 4, the 1280x720 level
// at one sample) open beside it and idle: all on the shared device, or each
// on a device of its own. Run with --benchmark_enable_random_interleaving=true.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

#include "engine/render/Engine.h"
#include "engine/render/KeptDevices.h"

namespace {

engine::EngineConfig level(uint32_t w, uint32_t h, uint32_t msaa, bool occlusion) {
    engine::EngineConfig c;
    c.width = w;
    c.height = h;
    c.msaa = msaa;
    c.occlusion = occlusion;
    c.screen_aspect = 590.0f / 1280.0f;
    c.bg_top = {0.36f, 0.42f, 0.98f};
    c.bg_bottom = {0.09f, 0.07f, 0.25f};
    return c;
}

struct Drawn {
    engine::gpu::Texture input, output;
};

Drawn targets(const engine::Engine& e) {
    using namespace engine::gpu;
    const Device& d = e.device();
    Texture in = d.create_texture({"recording",
                                   {590, 1280},
                                   1,
                                   1,
                                   TextureFormat::Bgra8UnormSrgb,
                                   TextureUsage::TextureBinding | TextureUsage::CopyDst});
    std::vector<uint8_t> px(590 * 1280 * 4, 128);
    d.queue().write_texture({in}, std::as_bytes(std::span(px)), {0, 590 * 4}, {590, 1280});
    Texture out = d.create_texture({"output",
                                    {e.width(), e.height()},
                                    1,
                                    1,
                                    TextureFormat::Bgra8UnormSrgb,
                                    TextureUsage::RenderAttachment | TextureUsage::TextureBinding});
    return {in, out};
}

bool draw(engine::Engine& e, const Drawn& d, double t) {
    return e.render_multi_duo(1, d.input.create_view(), std::nullopt, {}, std::nullopt, d.output.create_view(), t,
                              1.0 / 60)
               .ok() &&
           e.wait().ok();
}

// The lightest level's frames while a card renderer beside them draws one
// look after another (each stage kind, then again), as the window's look
// cards do. Arg 0: each its own device; 1: all on the shared device, one
// submission after another as they come; 2: shared, the cards giving way to
// the watched frames. Counters: the lightest level's longest frame and its
// mean, in ms, while the cards draw, and how many it drew.
void LightestLevelBesideCards(benchmark::State& state) {
    setenv("KESTRUNE_GPU", "software", 0);
    const auto use = state.range(0) ? engine::render::DeviceUse::shared : engine::render::DeviceUse::own;
    const bool giving_way = state.range(0) == 2;
    std::vector<std::unique_ptr<engine::Engine>> open;
    for (const auto& c : {level(1280, 720, 4, true), level(1280, 720, 1, false), level(640, 360, 1, false)}) {
        auto e = engine::Engine::create(c, use);
        if (!e.ok()) return state.SkipWithError(e.error().display().c_str());
        open.push_back(std::move(*e));
    }
    std::vector<Drawn> drawn;
    for (auto& e : open) {
        drawn.push_back(targets(*e));
        if (!draw(*e, drawn.back(), 0)) return state.SkipWithError("a frame failed");
    }
    engine::Engine& lightest = *open.back();
    double longest = 0, sum = 0;
    int64_t frames = 0, cards = 0;
    for (auto _ : state) {
        std::atomic<bool> done{false};
        std::jthread drawer([&] {
            auto card = engine::Engine::create(level(352, 198, 4, true), use);
            if (!card.ok()) return done.store(true);
            const Drawn d = targets(**card);
            for (int round = 0; round < 2; ++round) {
                for (int k = 0; k <= int(engine::Stage::midnight); ++k) {
                    engine::Style look;
                    look.stage = engine::Stage(k);
                    (*card)->set_style(look);
                    (void)draw(**card, d, 1.0);
                    ++cards;
                }
            }
            done = true;
        });
        double t = 1.0;
        while (!done) {
            const auto start = std::chrono::steady_clock::now();
            std::optional<engine::render::WatchedFrame> watched;
            if (giving_way) watched.emplace();
            if (!draw(lightest, drawn.back(), t)) return state.SkipWithError("a frame failed");
            watched.reset();
            // The interface thread's turn between two of the preview's frames.
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            const double ms =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            longest = std::max(longest, ms);
            sum += ms;
            ++frames;
            t += 1.0 / 30;
        }
    }
    state.counters["longest_ms"] = longest;
    state.counters["mean_ms"] = frames ? sum / double(frames) : 0;
    state.counters["frames"] = double(frames);
    state.counters["cards"] = double(cards);
}
BENCHMARK(LightestLevelBesideCards)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);

}  // namespace
