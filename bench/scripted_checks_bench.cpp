// Scripted checks: the clip, timeline and undo checks of the built editor on
// a 12 s 1080p recording on the software renderer, each beside the waits it
// makes whatever the machine, and how long the interface thread holds on one
// edit (split, trim, move, delete, undo) of a window over the real preview.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "BenchEditor.h"
#include "BenchMovie.h"
#include "BenchWindow.h"
#include "NimbaloApp/editing/Features.h"
#include "NimbaloApp/model/AppModel.h"

namespace {

namespace fs = std::filesystem;

constexpr double kLength = 12;

const fs::path& recording() {
    static const bench_movie::BenchMovie movie("scripted-checks", {1920, 1080, 30, int(kLength * 30), {}});
    return movie.file;
}

struct Check {
    const char* variable;
    const char* label;
    double waits;  // the run's first second, the appearance or first steps, and the scenario's own waits
};

// Clips: 1 + 0.4 + seven waits of 1.2 + the shot's 0.6. Timeline: 1 + 0.3 +
// 0.2 x 3 + 1.2 + 0.4 + 1.2 + 0.6 + 0.6 + 0.8 + 1.2 + 0.8 + 0.6. Undo: 1 + 1 +
// ten of 0.03 + 0.8 + 0.8 + 1.5 + 1.5 + 1 x 3.
constexpr std::array<Check, 3> kChecks{{{"NIMBALO_CLIPS", "clip checks", 10.4},
                                        {"NIMBALO_TIMELINE", "timeline checks", 9.3},
                                        {"NIMBALO_UNDO", "undo checks", 9.9}}};

void BM_CheckRun(benchmark::State& state) {
    bench_window::application("scripted_checks_bench");
    if (recording().empty()) return state.SkipWithError("the recording could not be written");
    const Check& check = kChecks[size_t(state.range(0))];
    const fs::path data = fs::path(TREVANTA_BENCH_DATA) / "scripted-checks";
    for (auto _ : state) {
        const bench_editor::Timed run = bench_editor::scriptedRun(
            data, {{check.variable, recording().string()}, {"KESTRUNE_GPU", "software"}}, 600);
        if (!run.error.empty()) return state.SkipWithError(run.error.c_str());
        state.SetIterationTime(run.seconds);
        state.counters["fixed_waits_s"] = check.waits;
        state.counters["beyond_waits_s"] = run.seconds - check.waits;
    }
    state.SetLabel(check.label);
}
BENCHMARK(BM_CheckRun)->DenseRange(0, 2)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);

// A window over the real preview, its blocking work on threads as in the editor.
struct EditWindow : bench_window::Window {
    EditWindow() : Window(recording(), kLength) {
        if (!model) return;
        workers->useThreads(2);
        model->setSourceDuration(kLength);
        settle();
        model->resetHistory();
        ready = !controller->error();
    }
    // Lets the cut's reload finish between edits; the longest turn of the
    // interface thread meanwhile (three preview frames each) is kept.
    double longestTurnMs = 0;
    void reload() {
        for (int i = 0; i < 30; ++i) {
            const auto start = std::chrono::steady_clock::now();
            settle();
            const auto ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start);
            longestTurnMs = std::max(longestTurnMs, ms.count());
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
};

void BM_EditHold(benchmark::State& state) {
    bench_window::application("scripted_checks_bench");
    if (recording().empty()) return state.SkipWithError("the recording could not be written");
    // Outlives the window, so the pool's threads are joined here and never by one of them.
    std::shared_ptr<bench_window::Workers> pool;
    EditWindow window;
    pool = window.workers;
    if (!window.ready) return state.SkipWithError("the preview did not load");
    nimbalo::AppModel& m = *window.model;
    nimbalo::ClipEdits& clips = window.features->clips;
    std::map<std::string, double> longest;
    const auto timed = [&](const std::string& kind, const std::function<void()>& edit) {
        const auto start = std::chrono::steady_clock::now();
        edit();
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        longest[kind] = std::max(longest[kind], ms);
        window.reload();
    };
    for (auto _ : state) {
        m.setEdits(std::nullopt);
        window.reload();
        m.resetHistory();
        window.longestTurnMs = 0;
        m.transport().seek(4);
        timed("split", [&] { refused(m, clips.splitAtPlayhead()); });
        m.transport().seek(9);
        timed("split", [&] { refused(m, clips.splitAtPlayhead()); });
        if (!m.edits() || m.edits()->segments.size() < 3) return state.SkipWithError("the splits did not take");
        const double end = m.edits()->starts()[1] + m.edits()->segments[1].duration();
        timed("trim", [&] { refused(m, clips.trimClip(1, false, end - 1)); });
        timed("move", [&] { refused(m, clips.moveClip(2, 0)); });
        m.select(std::nullopt);
        m.transport().seek(1);
        timed("delete", [&] { refused(m, clips.deleteClipAtPlayhead()); });
        timed("undo", [&] { m.undo(); });
    }
    double most = 0;
    for (const auto& [kind, ms] : longest) {
        state.counters[kind + "_ms"] = ms;
        most = std::max(most, ms);
    }
    state.counters["longest_ms"] = most;
    // Of the last pass: what the reloads after its edits held the thread for.
    state.counters["reload_turn_ms"] = window.longestTurnMs;
}
BENCHMARK(BM_EditHold)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
