// One render_frame of a 10 s project at size 960, as the tool does it: the
// renderer from the per-project cache, one frame drawn, the PNG written and
// carried inline. Cold builds the renderer each time; warm reuses it.
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <filesystem>

#include "BenchMovie.h"
#include <QGuiApplication>

#include "GuiApp.h"
#include "trevanta_mcp/project/Stills.h"

namespace fs = std::filesystem;

namespace {

struct TenSeconds {
    fs::path folder;
    mcp::OpenedProject project;

    TenSeconds() {
        std::string pattern = (fs::temp_directory_path() / "mcp-frame-XXXXXX").string();
        folder = mkdtemp(pattern.data());
        const fs::path recording = folder / "take.mp4";
        bench_movie::writeMovie(recording, {590, 1278, 30, 300});
        project.file.video = recording;
        project.file.trimStart = 0;
        project.file.trimEnd = 10;
        project.footage = ostrel::Footage{{ostrel::FootageClip{recording, 0, 0}}};
        project.url = folder / "Bench.kestrune";
        project.name = "Bench";
        project.stamp = "1";
    }
    ~TenSeconds() {
        std::error_code ec;
        fs::remove_all(folder, ec);
    }
};

ostrel::Task<> storeStills(ostrel::Task<std::shared_ptr<ostrel::FrameStills>> task,
                           std::shared_ptr<ostrel::FrameStills>* out) {
    *out = co_await std::move(task);
}

void renderFrame(mcp::StillsCache& cache, const mcp::OpenedProject& project) {
    ostrel::InlineWorkers workers;
    std::shared_ptr<ostrel::FrameStills> stills;
    ostrel::Task<> run = storeStills(cache.stills(project, workers, ostrel::CancelToken()), &stills);
    if (!stills) throw std::logic_error("the renderer didn't come at once");
    const auto size = mcp::pictureSize(project.file.aspect, 960);
    const double t = 4;
    auto pictures = stills->images({stills->timing().lead() + t}, size.width, size.height);
    const fs::path path = mcp::picturePath("", mcp::frameFileName(project.name, t, project.file.aspect));
    auto answer = mcp::imageResult(pictures->front(), path, project.identity(), true);
    benchmark::DoNotOptimize(answer);
}

void BM_RenderFrameCold(benchmark::State& state) {
    ensureApplication<QGuiApplication>();
    TenSeconds saved;
    for (auto _ : state) {
        mcp::StillsCache cache;
        renderFrame(cache, saved.project);
    }
}

void BM_RenderFrameWarm(benchmark::State& state) {
    ensureApplication<QGuiApplication>();
    TenSeconds saved;
    mcp::StillsCache cache;
    renderFrame(cache, saved.project);
    for (auto _ : state) renderFrame(cache, saved.project);
}

}  // namespace

BENCHMARK(BM_RenderFrameCold)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderFrameWarm)->Unit(benchmark::kMillisecond);
