// The live preview at its own size (1280 x 720) with one device: frames per
// second while playing (each refresh reads the recording's next frame and
// renders the scene), with the look's motion blur on and off, and presented:
// each frame also painted as the editor's preview widget paints it; and the
// time from a seek while paused to the new frame rendered. The recording, a
// 3 s phone-shaped H.264 movie at 60 frames a second, is written once into
// the temporary folder. Against them, the frame alone: the renderer the
// preview makes, drawing the same frames by itself (the preview renders at
// msaa 4 with up to six sub-frames, a case render_bench does not time).
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QRegion>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "BenchMovie.h"
#include "BenchWorkers.h"
#include "OstrelKit/preview/Preview.h"
#include "OstrelKit/preview/SystemServices.h"
#include "OstrelKit/timeline/DeviceTrack.h"
#include "PreviewFakes.h"

using namespace ostrel;

namespace {

constexpr int kWidth = 590, kHeight = 1280, kFps = 60, kFrames = 180;

const std::filesystem::path& recording() {
    static const bench_movie::BenchMovie movie("preview-bench", {kWidth, kHeight, kFps, kFrames});
    return movie.file;
}

// Real players and renderers on a scheduler the benchmark steps, the media
// opened at once on the calling thread; no sound output.
class BenchServices : public SystemPreviewServices {
public:
    // `renderThread` null: frames are drawn on the thread that asks for them.
    // `lighter` false: playing keeps to the full renderer (fewer sub-frames
    // only); `occluded`: the lighter renderers keep the occlusion passes.
    // `workers` null: blocking work (the lighter renderers' making among it)
    // runs inline on the thread that asks.
    explicit BenchServices(bool blur, std::shared_ptr<Workers> renderThread = nullptr, bool lighter = true,
                           bool occluded = false, std::shared_ptr<Workers> workers = nullptr)
        : SystemPreviewServices([] { return std::make_unique<NullAudioOutput>(); },
                                std::make_shared<fakes::VirtualScheduler>(1000),
                                workers ? std::move(workers) : std::make_shared<InlineWorkers>(), std::move(renderThread)),
          blur_(blur),
          lighter_(lighter),
          occluded_(occluded) {}
    fakes::VirtualScheduler& stepped() { return static_cast<fakes::VirtualScheduler&>(scheduler()); }
    std::unique_ptr<FrameRendererProtocol> renderer(const RenderSettings& settings) override {
        made = looked(settings);
        return SystemPreviewServices::renderer(made);
    }
    std::unique_ptr<FrameRendererProtocol> lighterRenderer(const RenderSettings& settings) override {
        if (!lighter_) return nullptr;
        RenderSettings s = looked(settings);
        if (occluded_) s.occlusion = true;
        return SystemPreviewServices::lighterRenderer(s);
    }
    RenderSettings made;  // the settings of the last renderer made

private:
    RenderSettings looked(const RenderSettings& settings) const {
        RenderSettings s = settings;
        if (!blur_) s.style.motionBlur = 0;
        return s;
    }
    bool blur_;
    bool lighter_;
    bool occluded_;
};

// Paints a frame as the preview widget does: aspect-fit on whole pixels
// (copied at its own size, else smoothed), black on the bars, into a picture
// the size of the editor's view.
void paintAsTheView(QImage& view, const Surface& s) {
    const QImage frame(reinterpret_cast<const uchar*>(s.base()), int(s.width()), int(s.height()),
                       qsizetype(s.bytesPerRow()), QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&view);
    const QSize fitted = QSizeF(frame.size()).scaled(QSizeF(view.size()), Qt::KeepAspectRatio).toSize();
    const QRect target(QPoint((view.width() - fitted.width()) / 2, (view.height() - fitted.height()) / 2), fitted);
    for (const QRect& bar : QRegion(view.rect()).subtracted(target)) painter.fillRect(bar, Qt::black);
    if (fitted == frame.size()) {
        painter.drawImage(target.topLeft(), frame);
    } else {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(target, frame);
    }
}

// The application the view's painting needs, made once.
void ensureGuiApp() {
    static int argc = 1;
    static char name[] = "preview_bench";
    static char* argv[] = {name, nullptr};
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static QGuiApplication* app = new QGuiApplication(argc, argv);
    (void)app;
}

// Runs `turn` with the time since the last one for `seconds`, at most once a
// refresh of the display: the loop sleeps to the next one when a turn leaves time.
template <class Turn>
void playInRealTime(double seconds, Turn&& turn) {
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    auto last = start;
    while (std::chrono::duration<double>(Clock::now() - start).count() < seconds) {
        const auto now = Clock::now();
        const double dt = std::chrono::duration<double>(now - last).count();
        last = now;
        turn(dt);
        const auto next = now + std::chrono::microseconds(16667);
        if (Clock::now() < next) std::this_thread::sleep_until(next);
    }
}

// args: motion blur, presented
void BM_PreviewPlaying(benchmark::State& state) {
    if (recording().empty()) return state.SkipWithError("the recording could not be written");
    auto services = std::make_shared<BenchServices>(state.range(0) != 0);
    PreviewController preview(1280, 720, services);
    QImage view(1280, 778, QImage::Format_ARGB32_Premultiplied);  // the window's view above its status bar
    if (state.range(1)) {
        preview.frameShown = [&](const std::shared_ptr<Surface>& frame) {
            paintAsTheView(view, *frame);
            preview.playback().framePresented();
        };
    }
    if (!fakes::finishedNow(preview.load(recording()))) return state.SkipWithError("load failed");
    // From a second in, where render_bench's frames start: the same scene,
    // the device in place rather than entering.
    preview.playback().seek(1.0);
    for (int i = 0; i < 5; ++i) {  // the first frames build the engine's pipelines
        services->stepped().advance(1.0 / 60);
        preview.playback().tick();
    }
    for (auto _ : state) {
        services->stepped().advance(1.0 / 60);
        preview.playback().tick();
    }
    if (preview.error()) state.SkipWithError(preview.error()->c_str());
    state.SetItemsProcessed(int64_t(state.iterations()));
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    state.SetLabel(std::string(state.range(0) ? "motion blur on" : "motion blur off") +
                   (state.range(1) ? ", presented" : ""));
}
BENCHMARK(BM_PreviewPlaying)
    ->ArgNames({"blur", "presented"})
    ->Args({1, 0})
    ->Args({0, 0})
    ->Args({1, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The frame itself: a renderer made with the preview's settings draws the
// frames the preview draws (from a second in, a sixtieth of a second each
// in up to six sub-frames) from one recording-sized picture, with no player,
// preview or view around it.
void BM_PreviewFrameAlone(benchmark::State& state) {
    if (recording().empty()) return state.SkipWithError("the recording could not be written");
    auto services = std::make_shared<BenchServices>(true);
    {
        PreviewController preview(1280, 720, services);
        if (!fakes::finishedNow(preview.load(recording()))) return state.SkipWithError("load failed");
    }
    std::unique_ptr<FrameRendererProtocol> renderer = services->SystemPreviewServices::renderer(services->made);
    auto input = Surface::make(kWidth, kHeight);
    auto output = Surface::make(services->made.width, services->made.height);
    for (uint32_t y = 0; y < input->height(); ++y) {
        auto row = input->row(y);
        for (size_t i = 0; i < row.size(); ++i) row[i] = std::byte(uint8_t(i % 4 == 3 ? 255 : (i + y) & 0xff));
    }
    double t = 1.0;
    for (int i = 0; i < 5; ++i, t += 1.0 / 60)
        renderer->renderFrameWithBackground(t, 1.0 / 60, 6, input->handle(), 0, output->handle());
    for (auto _ : state) {
        renderer->renderFrameWithBackground(t, 1.0 / 60, 6, input->handle(), 0, output->handle());
        t += 1.0 / 60;
    }
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PreviewFrameAlone)->Unit(benchmark::kMillisecond)->UseRealTime();

// The interface thread while the preview plays in real time: each turn of
// its loop moves the clock to the time now, refreshes the preview, paints
// the newest frame as the view does and hands back what the render thread
// finished. Argument 0 draws each frame on the interface thread, as the
// preview did before it had a render thread; 1 on the preview's render
// thread; 2 there too, with a second device playing the same recording; 3
// there, over a background video (the recording again).
// Counters: the longest turn (`longest_hold_ms`) and frames put on screen a
// second (`presented_fps`), over `seconds` of playing.
void BM_PreviewPlayingHold(benchmark::State& state) {
    if (recording().empty()) return state.SkipWithError("the recording could not be written");
    ensureGuiApp();
    using Clock = std::chrono::steady_clock;
    const bool onRenderThread = state.range(0) >= 1;
    const bool extraDevice = state.range(0) == 2;
    const bool backgroundVideo = state.range(0) == 3;
    constexpr double seconds = 5;
    double longest = 0, presented = 0;
    for (auto _ : state) {
        WorkerPool renderThread(1);
        auto workers = std::make_shared<bench_workers::Workers>();
        auto services = std::make_shared<BenchServices>(
            true, onRenderThread ? std::shared_ptr<Workers>(std::shared_ptr<void>(), &renderThread) : nullptr, true,
            false, workers);
        auto preview = std::make_unique<PreviewController>(1280, 720, services);
        QImage view(1280, 778, QImage::Format_ARGB32_Premultiplied);
        int shown = 0;
        preview->frameShown = [&](const std::shared_ptr<Surface>& frame) {
            paintAsTheView(view, *frame);
            ++shown;
        };
        if (!fakes::finishedNow(preview->load(recording()))) return state.SkipWithError("load failed");
        if (extraDevice)
            preview->extras().setTracks({DeviceTrack::make(Uuid::random(), std::nullopt, recording(), 3, 0)});
        if (backgroundVideo) {
            preview->pushes().setBackground(BackgroundChoice::Video{recording()});
            services->stepped().settle();  // opened on a worker
            if (preview->error()) return state.SkipWithError(preview->error()->c_str());
        }
        // From here on owned threads, as the editor runs its blocking work;
        // without a render thread they would draw the frames too.
        if (onRenderThread) workers->useThreads(2);
        preview->playback().seek(1.0);
        auto turn = [&](double dt) {
            services->stepped().advance(dt);
            preview->playback().tick();
            preview->playback().framePresented();
            QCoreApplication::processEvents();
        };
        for (int i = 0; i < 5; ++i) turn(1.0 / 60);  // the first frames build the engine's pipelines
        while (shown < 5) turn(0.001);
        shown = 0;
        double held = 0;
        playInRealTime(seconds, [&](double dt) {
            const auto now = Clock::now();
            turn(dt);
            held = std::max(held, std::chrono::duration<double, std::milli>(Clock::now() - now).count());
        });
        longest = held;
        presented = shown / seconds;
        preview.reset();
        for (int i = 0; i < 50; ++i) QCoreApplication::processEvents();
    }
    state.counters["longest_hold_ms"] = longest;
    state.counters["presented_fps"] = presented;
    state.SetLabel(backgroundVideo ? "render thread, background video"
                   : extraDevice   ? "render thread, two devices"
                   : onRenderThread ? "render thread"
                                    : "interface thread");
}
BENCHMARK(BM_PreviewPlayingHold)->Arg(0)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

// Frames put on screen a second while the preview plays in real time on
// its render thread, the default look, as BM_PreviewPlayingHold's loop
// plays: argument 0 keeps to the full renderer (msaa 4, full size; playing
// only draws fewer sub-frames), 1 lets playing step on to msaa 1 and then
// half the size as it first did (the lighter levels with the occlusion
// passes, each frame's picture read when it starts), 2 as it does now. The first 3 s of playing settle the level (and
// make the lighter renderers); `presented_fps` counts the next 5 s,
// `last_width` is the width of the last frame drawn. Alternated, two runs
// each, so the machine's load falls on all alike.
void BM_PreviewAdaptivePlaying(benchmark::State& state) {
    if (recording().empty()) return state.SkipWithError("the recording could not be written");
    ensureGuiApp();
    const bool lighter = state.range(0) != 0;
    const bool asFirst = state.range(0) == 1;
    constexpr double settling = 3, seconds = 5;
    double presented = 0, renderMs = 0;
    uint32_t lastWidth = 0;
    for (auto _ : state) {
        WorkerPool renderThread(1);
        auto services = std::make_shared<BenchServices>(
            true, std::shared_ptr<Workers>(std::shared_ptr<void>(), &renderThread), lighter, asFirst);
        auto preview = std::make_unique<PreviewController>(1280, 720, services);
        if (asFirst) preview->frames().setReadAhead(false);
        QImage view(1280, 778, QImage::Format_ARGB32_Premultiplied);
        int shown = 0;
        preview->frameShown = [&](const std::shared_ptr<Surface>& frame) {
            paintAsTheView(view, *frame);
            ++shown;
        };
        if (!fakes::finishedNow(preview->load(recording()))) return state.SkipWithError("load failed");
        preview->playback().seek(0);
        auto turn = [&](double dt) {
            services->stepped().advance(dt);
            preview->playback().tick();
            preview->playback().framePresented();
            QCoreApplication::processEvents();
        };
        for (int i = 0; i < 5; ++i) turn(1.0 / 60);
        while (shown < 1) turn(0.001);
        playInRealTime(settling, turn);
        shown = 0;
        playInRealTime(seconds, turn);
        presented = shown / seconds;
        lastWidth = preview->frames().lastOutput() ? preview->frames().lastOutput()->width() : 0;
        renderMs = preview->frames().renderMs();
        preview.reset();
        for (int i = 0; i < 50; ++i) QCoreApplication::processEvents();
    }
    state.counters["presented_fps"] = presented;
    state.counters["last_width"] = double(lastWidth);
    state.counters["render_ms"] = renderMs;  // the preview's running frame time
    state.SetLabel(!lighter ? "sub-frame steps only" : asFirst ? "msaa and size steps, as first" : "msaa and size steps");
}
BENCHMARK(BM_PreviewAdaptivePlaying)
    ->ArgName("lighter")
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);

// What a lighter level costs to set up: a renderer of the preview's
// settings at msaa 1, full size (argument 1) or half (argument 2), made as
// the preview makes it (with its throwaway first frame), against the full
// renderer (argument 0, msaa 4).
void BM_PreviewLevelRenderer(benchmark::State& state) {
    if (recording().empty()) return state.SkipWithError("the recording could not be written");
    auto services = std::make_shared<BenchServices>(true);
    {
        PreviewController preview(1280, 720, services);
        if (!fakes::finishedNow(preview.load(recording()))) return state.SkipWithError("load failed");
    }
    RenderSettings s = services->made;
    if (state.range(0) > 0) s.msaa = 1;
    if (state.range(0) > 1) {
        s.width /= 2;
        s.height /= 2;
    }
    for (auto _ : state) benchmark::DoNotOptimize(services->SystemPreviewServices::lighterRenderer(s));
    state.SetLabel(std::to_string(s.width) + "x" + std::to_string(s.height) + " msaa " + std::to_string(s.msaa));
}
BENCHMARK(BM_PreviewLevelRenderer)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PreviewSeekToFrame(benchmark::State& state) {
    if (recording().empty()) return state.SkipWithError("the recording could not be written");
    auto services = std::make_shared<BenchServices>(true);
    PreviewController preview(1280, 720, services);
    if (!fakes::finishedNow(preview.load(recording()))) return state.SkipWithError("load failed");
    services->stepped().advance(1.0 / 60);
    preview.playback().tick();  // the first frame builds the engine's pipelines
    preview.playback().pause();
    int i = 0;
    for (auto _ : state) {
        // Jumps about the recording, as a click on the ruler does.
        preview.playback().seek(0.2 + 0.7 * double(i++ % 4));
        services->stepped().settle();  // the exact frame arrives and is rendered
        benchmark::DoNotOptimize(preview.frames().lastOutput());
    }
    if (preview.error()) state.SkipWithError(preview.error()->c_str());
}
BENCHMARK(BM_PreviewSeekToFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
