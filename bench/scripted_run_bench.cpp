// Scripted runs: the cost of one snapshot of a full-size window, with and
// without an open sheet, and a whole default run of the built editor on a
// 12 s 1080p recording beside the 20.1 s its fixed waits take.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QMainWindow>
#include <QVBoxLayout>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "BenchEditor.h"
#include "BenchMovie.h"
#include "NimbaloApp/shell/scripted/widgets/ShotWindow.h"
#include "OstrelBindings/FontSetup.h"

namespace {

namespace fs = std::filesystem;

// The waits a default run without a still makes whatever the machine: 20.1 s.
constexpr double kFixedWaits = 20.1;

void application() {
    static int argc = 1;
    static char name[] = "scripted_run_bench";
    static char* argv[] = {name, nullptr};
    static QApplication* app = [] {
        ostrel::setUpFonts();
        if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
        return new QApplication(argc, argv);
    }();
    (void)app;
}

// A 1440 x 900 window of labelled panels, and a sheet over it when asked.
struct Window {
    QMainWindow main;
    QDialog sheet{&main};
    explicit Window(bool withSheet) {
        auto* content = new QWidget;
        auto* layout = new QVBoxLayout(content);
        for (int i = 0; i < 30; ++i) layout->addWidget(new QLabel(QString("Row %1 of the inspector").arg(i)));
        main.setCentralWidget(content);
        main.resize(1440, 900);
        main.show();
        if (withSheet) {
            sheet.setWindowModality(Qt::WindowModal);
            sheet.resize(620, 520);
            sheet.show();
        }
        QApplication::processEvents();
    }
};

void BM_SnapshotWindow(benchmark::State& state) {
    application();
    Window window(state.range(0) != 0);
    nimbalo::ShotScript::ShotWindow shots(nullptr);
    for (auto _ : state) benchmark::DoNotOptimize(shots.picture());
    state.SetLabel(state.range(0) ? "with a sheet" : "window alone");
}
BENCHMARK(BM_SnapshotWindow)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_DefaultRun(benchmark::State& state) {
    application();
    const fs::path data = fs::path(TREVANTA_BENCH_DATA) / "scripted";
    fs::create_directories(data / "shots");
    const fs::path clip = data / "clip-12s-1080p.mp4";
    if (!fs::exists(clip)) {
        bench_movie::MovieShape shape;
        shape.frames = 12 * 30;
        if (const std::string error = bench_movie::writeMovie(clip, shape); !error.empty())
            return state.SkipWithError(error.c_str());
    }
    for (auto _ : state) {
        const bench_editor::Timed run = bench_editor::scriptedRun(data, {{"NIMBALO_INPUT", clip.string()}}, 900);
        if (!run.error.empty()) return state.SkipWithError(run.error.c_str());
        state.SetIterationTime(run.seconds);
        state.counters["fixed_waits_s"] = kFixedWaits;
        state.counters["beyond_waits_s"] = run.seconds - kFixedWaits;
    }
}
BENCHMARK(BM_DefaultRun)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
