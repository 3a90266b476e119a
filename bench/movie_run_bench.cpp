// The demonstration movie run of the built editor on a 10 s 1080p recording
// (NIMBALO_EXPORT with NIMBALO_POLISH_VIDEO), each stage timed by when its
// check line reaches standard output: the opening with its first pass, the
// review before the polish, the polish and the export of the Website movie.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <system_error>

#include "BenchEditor.h"
#include "BenchMovie.h"
#include "EventPump.h"

namespace {

namespace fs = std::filesystem;

void application() {
    static int argc = 1;
    static char name[] = "movie_run_bench";
    static char* argv[] = {name, nullptr};
    static QCoreApplication* app = new QCoreApplication(argc, argv);
    (void)app;
}

// The line that ends each stage, by the head it starts with.
const std::map<std::string, std::string> kStageEnds{{"defaults: ", "open_and_first_pass_s"},
                                                    {"review input: ", "review_s"},
                                                    {"polish: ", "polish_s"},
                                                    {"exported: ", "export_s"}};

void BM_MovieRun(benchmark::State& state) {
    application();
    const fs::path data = fs::path(TREVANTA_BENCH_DATA) / "movie";
    fs::create_directories(data / "shots");
    fs::create_directories(data / "out");
    const fs::path clip = data / "demo.mp4";
    if (!fs::exists(clip)) {
        bench_movie::MovieShape shape;
        shape.frames = 10 * 30;
        if (const std::string error = bench_movie::writeMovie(clip, shape); !error.empty())
            return state.SkipWithError(error.c_str());
    }
    for (auto _ : state) {
        for (const auto& entry : fs::directory_iterator(data / "out")) fs::remove_all(entry.path());
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        auto vars = bench_editor::scriptedEnvironment(data);
        vars.insert(vars.end(), {{"NIMBALO_EXPORT", clip.string()},
                                 {"NIMBALO_OUT", (data / "out").string()},
                                 {"NIMBALO_POLISH_VIDEO", ""},
                                 {"KESTRUNE_HOLD_WATCH", ""}});
        for (const auto& [name, value] : vars) env.insert(QString::fromStdString(name), QString::fromStdString(value));
        process.setProcessEnvironment(env);
        const auto start = std::chrono::steady_clock::now();
        auto last = start;
        std::map<std::string, double> stages;
        std::string pending;
        QObject::connect(&process, &QProcess::readyReadStandardOutput, [&] {
            pending += process.readAllStandardOutput().toStdString();
            for (size_t nl; (nl = pending.find('\n')) != std::string::npos; pending.erase(0, nl + 1)) {
                const std::string line = pending.substr(0, nl);
                for (const auto& [head, stage] : kStageEnds)
                    if (line.rfind(head, 0) == 0) {
                        const auto now = std::chrono::steady_clock::now();
                        stages[stage] = std::chrono::duration<double>(now - last).count();
                        last = now;
                    }
            }
        });
        process.start(QString::fromStdString(bench_editor::editor().string()), {});
        if (!process.waitForStarted(30000)) return state.SkipWithError("The editor did not start.");
        fakes::pumpUntil([&] { return process.state() == QProcess::NotRunning; }, std::chrono::seconds(3600));
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (stages.size() != kStageEnds.size())
            return state.SkipWithError(("A stage never ended: " + process.readAllStandardError().toStdString()).c_str());
        state.SetIterationTime(seconds);
        for (const auto& [stage, s] : stages) state.counters[stage] = s;
        const std::string err = process.readAllStandardError().toStdString();
        const std::string head = "longest interface hold: ";
        if (const size_t at = err.rfind(head); at != std::string::npos)
            state.counters["longest_hold_ms"] = std::stod(err.substr(at + head.size()));
    }
}
BENCHMARK(BM_MovieRun)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
