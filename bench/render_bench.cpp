// Frame times of a renderer: the default look and the walnut desk stage,
// at 720p and 1080p, one sample and msaa 4, single and motion-blurred, on
// whatever GPU the engine picks (KESTRUNE_GPU=software forces the software
// renderer). Every case renders a few frames before it is timed.
//
//   render_bench [benchmark flags]   the timed cases
//   render_bench --passes            GPU time per pass of each look (median
//                                    of several frames), then exits
//   render_bench --close-up [NAME]   a close-up's frame and passes as the
//                                    paused picture and the playing levels
//                                    draw it (the cases whose name has
//                                    NAME), then exits
//   render_bench --4k [wide|close-up]  a 3840x2160 frame as the export draws
//                                    it (msaa 4, up to sixteen sub-frames):
//                                    wall time and the software renderer's
//                                    device memory (the process's shared
//                                    pages), then exits; --rows N after it
//                                    draws the scene in bands of N rows
//                                    (2160: whole)
//
// Also: building a renderer plus its first frame, and two renderers drawing
// consecutive frames at once (each owns its engine and GPU device).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "OstrelBindings/CameraMove.h"
#include "OstrelBindings/FrameRenderer.h"
#include "OstrelBindings/Surface.h"
#include "engine/render/Engine.h"
#include "ffi/CameraConversion.h"
#include "ffi/FrameRendererCore.h"

namespace {

constexpr uint32_t kWarmUpFrames = 3;

std::unique_ptr<ostrel::Surface> recording(uint32_t w, uint32_t h) {
    auto s = ostrel::Surface::make(w, h);
    for (uint32_t y = 0; y < h; ++y) {
        auto row = s->row(y);
        for (uint32_t x = 0; x < w; ++x) {
            row[x * 4 + 0] = std::byte(static_cast<uint8_t>(x));
            row[x * 4 + 1] = std::byte(static_cast<uint8_t>(y));
            row[x * 4 + 2] = std::byte{200};
            row[x * 4 + 3] = std::byte{255};
        }
    }
    return s;
}

enum Look : int64_t { kDefault = 0, kWalnut = 1 };

ostrel::RenderSettings settings(uint32_t w, uint32_t h, uint32_t msaa, int64_t look) {
    auto s = ostrel::defaultRenderSettings(w, h, 1179.0f / 2556.0f);
    s.msaa = msaa;
    if (look == kWalnut) s.style.stage = ostrel::Stage::walnut;
    return s;
}

const char* look_name(int64_t look) { return look == kWalnut ? "walnut stage" : "default"; }

// args: width, height, msaa, most sub-frames, look
void BM_RenderFrame(benchmark::State& state) {
    const auto w = static_cast<uint32_t>(state.range(0));
    const auto h = static_cast<uint32_t>(state.range(1));
    const auto msaa = static_cast<uint32_t>(state.range(2));
    const auto samples = static_cast<uint32_t>(state.range(3));
    std::unique_ptr<ostrel::FrameRenderer> renderer;
    try {
        renderer = std::make_unique<ostrel::FrameRenderer>(settings(w, h, msaa, state.range(4)));
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
        return;
    }
    auto in = recording(590, 1278);
    auto out = ostrel::Surface::make(w, h);
    double t = 1.0;
    for (uint32_t i = 0; i < kWarmUpFrames; ++i) {
        renderer->renderFrameBlurred(t, 1.0 / 60, samples, in->handle(), out->handle());
        t += 1.0 / 60;
    }
    for (auto _ : state) {
        renderer->renderFrameBlurred(t, 1.0 / 60, samples, in->handle(), out->handle());
        t += 1.0 / 60;
    }
    state.SetLabel(look_name(state.range(4)));
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

BENCHMARK(BM_RenderFrame)
    ->ArgNames({"w", "h", "msaa", "samples", "look"})
    ->Args({1280, 720, 1, 1, kDefault})
    ->Args({1920, 1080, 1, 1, kDefault})
    ->Args({1280, 720, 4, 1, kDefault})
    ->Args({1920, 1080, 4, 1, kDefault})
    ->Args({1280, 720, 1, 1, kWalnut})
    ->Args({1280, 720, 4, 1, kWalnut})
    ->Args({1280, 720, 1, 6, kDefault})
    ->Args({1920, 1080, 1, 6, kDefault})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The editor's exact picture when paused: msaa 4 and up to six sub-frames
// at the preview's 1280x720. Two times a frame apart in turn, so that nothing
// is kept from the frame before, as after playing on a lighter renderer.
// args: width, height, time (ms), close-up (the camera easing into a close-up
// of the screen from 0.2 s, with lens blur, as the director's close-ups are)
void BM_PausedFrame(benchmark::State& state) {
    const auto w = static_cast<uint32_t>(state.range(0));
    const auto h = static_cast<uint32_t>(state.range(1));
    const double t = static_cast<double>(state.range(2)) / 1000;
    const bool closeUp = state.range(3) != 0;
    auto look = settings(w, h, 4, kDefault);
    if (closeUp) look.style.lensBlur = 0.6f;
    std::unique_ptr<ostrel::FrameRenderer> renderer;
    try {
        renderer = std::make_unique<ostrel::FrameRenderer>(look);
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
        return;
    }
    if (closeUp) {
        ostrel::CameraMove zoom;
        zoom.kind = ostrel::CameraMoveKind::zoomToArea;
        zoom.start = 0.2;
        zoom.end = 9;
        zoom.x = zoom.y = 0.2f;
        zoom.w = zoom.h = 0.5f;
        zoom.blend = 0.5;
        renderer->setCameraMoves({zoom});
    }
    auto in = recording(590, 1278);
    auto out = ostrel::Surface::make(w, h);
    uint32_t n = 0;
    const auto draw = [&] {
        renderer->renderFrameBlurred(t + (n++ % 2) / 60.0, 1.0 / 60, 6, in->handle(), out->handle());
    };
    for (uint32_t i = 0; i < kWarmUpFrames; ++i) draw();
    for (auto _ : state) draw();
}

BENCHMARK(BM_PausedFrame)
    ->ArgNames({"w", "h", "at_ms", "close_up"})
    ->Args({1280, 720, 350, 0})   // the opening move: the phone small, sliding in
    ->Args({1280, 720, 4500, 0})  // at rest
    ->Args({1280, 720, 4500, 1})  // a close-up at rest
    ->Args({1280, 720, 500, 1})   // into a close-up
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// Construction plus the first frame, as a preview opening a project pays it
// (the pipeline cache warm after the first iteration).
void BM_ConstructAndFirstFrame(benchmark::State& state) {
    const auto look = state.range(0);
    auto in = recording(590, 1278);
    auto out = ostrel::Surface::make(1280, 720);
    for (auto _ : state) {
        try {
            ostrel::FrameRenderer renderer(settings(1280, 720, 4, look));
            renderer.renderFrame(1.0, in->handle(), out->handle());
        } catch (const std::exception& e) {
            state.SkipWithError(e.what());
            return;
        }
    }
    state.SetLabel(look_name(look));
}

BENCHMARK(BM_ConstructAndFirstFrame)->Arg(kDefault)->Arg(kWalnut)->Unit(benchmark::kMillisecond)->UseRealTime();

// Export's way to use the cores: consecutive frames on `renderers` renderers
// at once, each on its own thread. Time per frame of the whole.
void BM_ConsecutiveFrames(benchmark::State& state) {
    const auto count = static_cast<size_t>(state.range(0));
    std::vector<std::unique_ptr<ostrel::FrameRenderer>> renderers;
    std::vector<std::unique_ptr<ostrel::Surface>> outs;
    try {
        for (size_t i = 0; i < count; ++i) {
            renderers.push_back(std::make_unique<ostrel::FrameRenderer>(settings(1280, 720, 1, kDefault)));
            outs.push_back(ostrel::Surface::make(1280, 720));
        }
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
        return;
    }
    auto in = recording(590, 1278);
    double t = 1.0;
    const auto round = [&] {
        std::vector<std::thread> threads;
        for (size_t i = 0; i < count; ++i) {
            const double ti = t + double(i) / 60;
            threads.emplace_back([&, i, ti] { renderers[i]->renderFrame(ti, in->handle(), outs[i]->handle()); });
        }
        for (auto& th : threads) th.join();
        t += double(count) / 60;
    };
    for (uint32_t i = 0; i < kWarmUpFrames; ++i) round();
    for (auto _ : state) round();
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * count));
    state.counters["ms/frame"] = benchmark::Counter(
        static_cast<double>(state.iterations() * count), benchmark::Counter::kIsRate | benchmark::Counter::kInvert,
        benchmark::Counter::kIs1000);
}

BENCHMARK(BM_ConsecutiveFrames)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();

// GPU time per pass, the median of several frames after the warm-up.
void print_pass_times(uint32_t w, uint32_t h, uint32_t msaa, uint32_t samples, int64_t look) {
    auto created = engine::Engine::create(ffi::engine_config(settings(w, h, msaa, look)));
    if (!created.ok()) {
        std::printf("%s: %s\n", look_name(look), created.error().reason.c_str());
        return;
    }
    engine::Engine& e = **created;
    e.set_pass_timing(true);
    const auto input = e.target("input", 590, 1278, engine::gpu::TextureFormat::Rgba8UnormSrgb);
    const auto output = e.target("output", w, h, e.output_format());
    std::map<std::string, std::vector<double>> spans;
    std::vector<std::string> order;
    std::vector<double> totals;
    double t = 1.0;
    for (uint32_t i = 0; i < kWarmUpFrames + 7; ++i, t += 1.0 / 60) {
        (void)e.render_blurred(samples, input, output, t, 1.0 / 60);
        (void)e.wait();
        if (i < kWarmUpFrames) continue;
        double total = 0;
        for (const auto& s : e.pass_times()) {
            if (!spans.count(s.label)) order.push_back(s.label);
            spans[s.label].push_back(s.ms);
            total += s.ms;
        }
        totals.push_back(total);
    }
    const auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v.empty() ? 0.0 : v[v.size() / 2];
    };
    std::printf("%s %ux%u msaa %u, %u sub-frames at most: %.1f ms on the GPU\n", look_name(look), w, h, msaa, samples,
                median(totals));
    for (const auto& label : order) std::printf("  %-20s %8.2f ms\n", label.c_str(), median(spans[label]));
}

// The close-up the first pass makes of a phone recording: from 1 s the
// camera eases in to zoom 1.55 with lens blur 0.35, then drifts on in yaw
// to 8 s. Timed at 4 s (in the close-up) and 1.3 s (easing in), drawn as
// the paused picture (level 0) and as the playing ladder's levels draw it.
struct CloseUpCase {
    const char* name;
    uint32_t w, h, msaa, samples, taps;
    bool occlusion;
    bool halfSizeBlur = false;
    bool coarseScreen = false;
    bool quickBlur = false;
};

constexpr CloseUpCase kCloseUpCases[] = {
    {"exact (paused)", 1280, 720, 4, 6, 64, true},
    {"one sub-frame, msaa 4", 1280, 720, 4, 1, 64, true},
    {"lighter, msaa 1", 1280, 720, 1, 1, 32, false},
    {"lightest, half size", 640, 360, 1, 1, 32, false},
    {"lighter, msaa 1, half-size blur", 1280, 720, 1, 1, 32, false, true},
    {"lightest, half size, half-size blur", 640, 360, 1, 1, 32, false, true},
    {"lighter, msaa 1, half-size blur, coarse screen", 1280, 720, 1, 1, 32, false, true, true},
    {"lightest, half size, half-size blur, coarse screen", 640, 360, 1, 1, 32, false, true, true},
    {"lighter, msaa 1, quick blur, coarse screen", 1280, 720, 1, 1, 32, false, true, true, true},
    {"lightest, half size, quick blur, coarse screen", 640, 360, 1, 1, 32, false, true, true, true},
    // The rung below the lightest, drawn once that misses 24 pictures a second.
    {"three eighths size, quick blur, coarse screen", 480, 270, 1, 1, 32, false, true, true, true},
};

ostrel::CameraMove close_up_move() {
    const auto key = [](double t, float yaw, float pitch, float zoom, float blur) {
        ostrel::CameraKey k{.t = t, .yawDeg = yaw, .pitchDeg = pitch, .zoom = zoom, .blur = blur};
        k.panX = zoom > 1 ? -0.008f : 0;
        k.mask = ostrel::CameraKeyMask::all;
        k.ease = ostrel::CameraEase::easeInOut;
        return k;
    };
    ostrel::CameraMove m;
    m.kind = ostrel::CameraMoveKind::keyframes;
    m.start = 0;
    m.end = 9;
    m.keys = {key(1.0, 14, 6, 1, 0), key(1.6, -5.4f, 1.8f, 1.55f, 0.35f), key(8.0, -6.4f, 1.8f, 1.55f, 0.35f)};
    return m;
}

// Wall time a frame and GPU time a pass (median of several frames) of each case.
void print_close_up_times(const char* only) {
    for (const CloseUpCase& c : kCloseUpCases) {
        if (only && !std::strstr(c.name, only)) continue;
        for (const double at : {4.0, 1.3}) {
            auto look = settings(c.w, c.h, c.msaa, kDefault);
            look.occlusion = c.occlusion;
            look.lensBlurTaps = c.taps;
            look.lensBlurHalfSize = c.halfSizeBlur;
            look.quickLensBlur = c.quickBlur;
            look.coarseScreen = c.coarseScreen;
            // The preview's lighter renderers (those without occlusion) draw the backdrop behind the devices.
            look.backdropBehindDevices = !c.occlusion;
            auto created = engine::Engine::create(ffi::engine_config(look));
            if (!created.ok()) {
                std::printf("%s: %s\n", c.name, created.error().reason.c_str());
                return;
            }
            engine::Engine& e = **created;
            e.set_camera_moves(ffi::to_engine_moves({close_up_move()}));
            const auto input = e.target("input", 590, 1278, engine::gpu::TextureFormat::Rgba8UnormSrgb);
            const auto output = e.target("output", c.w, c.h, e.output_format());
            std::map<std::string, std::vector<double>> spans;
            std::vector<std::string> order;
            std::vector<double> walls;
            for (uint32_t i = 0; i < kWarmUpFrames + 9; ++i) {
                // Two times a frame apart in turn: nothing kept from the frame before.
                const double t = at + (i % 2) / 60.0;
                const bool timed = i >= kWarmUpFrames && i % 3 == 0;
                e.set_pass_timing(timed);
                const auto start = std::chrono::steady_clock::now();
                (void)e.render_blurred(c.samples, input, output, t, 1.0 / 60);
                (void)e.wait();
                const double ms =
                    std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
                if (i < kWarmUpFrames) continue;
                if (!timed) {
                    walls.push_back(ms);
                    continue;
                }
                for (const auto& s : e.pass_times()) {
                    if (!spans.count(s.label)) order.push_back(s.label);
                    spans[s.label].push_back(s.ms);
                }
            }
            const auto median = [](std::vector<double> v) {
                std::sort(v.begin(), v.end());
                return v.empty() ? 0.0 : v[v.size() / 2];
            };
            std::printf("%s %ux%u, %s: %.1f ms a frame (%u sub-frames drawn, %u pieces of the body out of view)\n",
                        c.name, c.w, c.h, at > 2 ? "close-up at rest" : "easing in", median(walls),
                        e.last_frame().drawn_sub_frames, e.last_frame().outside_view_chunks);
            for (const auto& label : order) std::printf("  %-20s %8.2f ms\n", label.c_str(), median(spans[label]));
        }
    }
}

// Shared and whole resident megabytes of this process: the software
// renderer's device memory is its shared part.
std::pair<double, double> shared_and_resident_mb() {
    double shared = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/status", "r")) {
        char line[256];
        while (std::fgets(line, sizeof line, f)) {
            long kb = 0;
            if (std::sscanf(line, "RssShmem: %ld", &kb) == 1) shared = double(kb) / 1024;
            if (std::sscanf(line, "VmRSS: %ld", &kb) == 1) resident = double(kb) / 1024;
        }
        std::fclose(f);
    }
    return {shared, resident};
}

// 4K frames of the default look at rest (wide) or of the first pass's
// close-up at rest (lens blur), as the export draws them, in a fresh engine
// each: the frame's wall time (median after the first) and the peak of the
// device memory and of the whole resident memory while they draw.
void print_4k_frames(const char* only, uint32_t band_rows) {
    constexpr uint32_t kW = 3840, kH = 2160, kFrames = 5;
    for (const bool close : {false, true}) {
        const char* name = close ? "close-up" : "wide";
        if (only && std::strcmp(only, name) != 0) continue;
        engine::EngineConfig config = ffi::engine_config(settings(kW, kH, 4, kDefault));
        config.scene_band_rows = band_rows;
        auto created = engine::Engine::create(config);
        if (!created.ok()) {
            std::printf("4k: %s\n", created.error().reason.c_str());
            return;
        }
        engine::Engine& e = **created;
        if (close) e.set_camera_moves(ffi::to_engine_moves({close_up_move()}));
        const double at = close ? 4.0 : 4.5;
        const auto input = e.target("input", 590, 1278, engine::gpu::TextureFormat::Rgba8UnormSrgb);
        const auto output = e.target("output", kW, kH, e.output_format());
        std::atomic<bool> done{false};
        std::atomic<double> peak_shared{0}, peak_resident{0};
        std::thread watch([&] {
            while (!done.load()) {
                const auto [shared, resident] = shared_and_resident_mb();
                if (shared > peak_shared.load()) peak_shared = shared;
                if (resident > peak_resident.load()) peak_resident = resident;
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
        });
        std::vector<double> walls;
        for (uint32_t i = 0; i < kFrames; ++i) {
            // Two times a frame apart in turn: nothing kept from the frame before.
            const double t = at + (i % 2) / 60.0;
            const auto start = std::chrono::steady_clock::now();
            (void)e.render_blurred(16, input, output, t, 1.0 / 60);
            (void)e.wait();
            walls.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        }
        done = true;
        watch.join();
        std::sort(walls.begin() + 1, walls.end());
        double load[1] = {0};
        (void)getloadavg(load, 1);
        std::printf(
            "4k %s%s: %.0f ms a frame (median after the first, %.0f first), device %.0f MB peak, resident %.0f MB "
            "peak, load %.2f\n",
            name, e.scene_band_rows() ? (", bands of " + std::to_string(e.scene_band_rows()) + " rows").c_str() : "",
            walls[1 + (kFrames - 1) / 2], walls[0], peak_shared.load(), peak_resident.load(), load[0]);
    }
}

}  // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--4k") == 0) {
            // --4k [wide|close-up] [--rows N]: the scene drawn in bands of N
            // rows (2160: whole); as the export draws it without.
            const char* only = i + 1 < argc && argv[i + 1][0] != '-' ? argv[i + 1] : nullptr;
            uint32_t rows = 0;
            for (int j = i + 1; j + 1 < argc; ++j) {
                if (std::strcmp(argv[j], "--rows") == 0) rows = uint32_t(std::strtoul(argv[j + 1], nullptr, 10));
            }
            print_4k_frames(only, rows);
            return 0;
        }
        if (std::strcmp(argv[i], "--close-up") == 0) {
            print_close_up_times(i + 1 < argc ? argv[i + 1] : nullptr);
            return 0;
        }
        if (std::strcmp(argv[i], "--passes") != 0) continue;
        for (int64_t look : {kDefault, kWalnut}) {
            print_pass_times(1280, 720, 1, 1, look);
            print_pass_times(1920, 1080, 4, 1, look);
        }
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
