#pragma once
// The built editor a benchmark starts (the one beside its build, or the one
// TREVANTA_EDITOR names) and one timed scripted run of it, offscreen, with
// its home, settings, presets and recovery file in a data folder of its own.
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "EventPump.h"
#include "OstrelKit/platform/ProcessRunner.h"

namespace bench_editor {

inline std::filesystem::path editor() {
    if (const char* named = std::getenv("TREVANTA_EDITOR")) return named;
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return exe.parent_path().parent_path() / "bin" / "Trevanta";
}

struct Timed {
    double seconds = 0;
    std::string error;  // empty when the run started and ended well
};

// A scripted run's variables with its home, settings, data and temporary
// folder in `data`, offscreen.
inline std::vector<std::pair<std::string, std::string>> scriptedEnvironment(const std::filesystem::path& data) {
    return {{"NIMBALO_SHOTS", (data / "shots").string()},
            {"HOME", data.string()},
            {"XDG_CONFIG_HOME", (data / "config").string()},
            {"XDG_DATA_HOME", (data / "share").string()},
            {"TMPDIR", data.string()},
            {"NIMBALO_PRESETS_FILE", (data / "presets.json").string()},
            {"NIMBALO_RECOVERY_FILE", (data / "recovery.json").string()},
            {"QT_QPA_PLATFORM", "offscreen"}};
}

// Needs an application object for the process's pipes.
inline Timed scriptedRun(const std::filesystem::path& data, std::vector<std::pair<std::string, std::string>> vars,
                         double limit) {
    std::filesystem::create_directories(data / "shots");
    ostrel::ProcessSpec spec = ostrel::ProcessSpec::of(editor().string(), {});
    spec.timeLimit = limit;
    spec.environment = scriptedEnvironment(data);
    for (auto& v : vars) spec.environment.push_back(std::move(v));
    ostrel::Process process(ostrel::QtScheduler::shared());
    const auto start = std::chrono::steady_clock::now();
    if (!process.start(spec)) return {0, "The editor did not start."};
    fakes::pumpUntil([&] { return process.hasEnded(); });
    Timed timed{std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), {}};
    if (!process.result().ok()) timed.error = process.result().err.empty() ? "The editor failed." : process.result().err;
    return timed;
}

}  // namespace bench_editor
