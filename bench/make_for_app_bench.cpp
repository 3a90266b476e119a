// Videos of an app made by the whole editor with nobody at the controls, as
// its end-to-end test runs it: make_for_app over the fake driver and pose
// tool playing an app of three tabs, the rules alone exploring, one website
// video exported. Each run is timed by its phases: the rules (the first
// screen, the data kept aside and the search), the recording (the take played
// again until its movie is written), opening the take (until the video is
// begun) and the one destination (make-video and its export). The take's own
// waits pass on a virtual clock, one every 10 ms at most.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

#include <nlohmann/json.hpp>

#include "NimbaloApp/agent/AgentBridge.h"
#include "../tests/NimbaloApp/documents/MakeForAppWhole.h"
#include "support/EventPump.h"

namespace {

using Clock = std::chrono::steady_clock;
using make_for_app_whole::Json;
namespace fs = std::filesystem;

double secondsBetween(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double>(to - from).count();
}

// Whether the recorder has written a movie in the take's movies folder.
bool movieWritten(const fs::path& folder) {
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(folder, ec))
        if (e.is_regular_file(ec) && e.file_size(ec) > 0) return true;
    return false;
}

void BM_MakeForAppWhole(benchmark::State& state) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // The renderers' pipelines cached between runs, as a user's are.
    setenv("XDG_CACHE_HOME", (fs::path(TREVANTA_BENCH_DATA) / "cache").c_str(), 1);
    double rules = 0, recording = 0, opening = 0, destination = 0;
    for (auto _ : state) {
        state.PauseTiming();
        make_for_app_whole::FakeSimulator simulator(KESTRUNE_FAKE_TOOLS, FOLDCAST_FAKE);
        make_for_app_whole::TakeParts parts;
        const fs::path out = simulator.root / "out";
        fs::create_directories(out);
        std::optional<Clock::time_point> exploring, recorded, written, making;
        {
            make_for_app_whole::EditorWholeRig rig([](const fs::path&) { return std::string(); },
                                                   parts.wiring(simulator));
            make_for_app_whole::Made made;
            ostrel::TaskScope scope;
            auto progress = [&](const std::string& line) {
                if (line.starts_with("Finding what")) exploring = Clock::now();
                if (line.starts_with("Recording ")) recorded = Clock::now();
                if (line.starts_with("Making the ")) making = Clock::now();
            };
            const Json args = {{"bundle_id", "com.foo"}, {"destinations", {"website"}}, {"folder", out.string()}};
            state.ResumeTiming();
            scope.keep(make_for_app_whole::making(rig.agents.get(), args, &made, progress));
            fakes::pumpUntil([&] { return made.done; }, std::chrono::seconds(600), [&] {
                parts.pace();
                if (recorded && !written && movieWritten(simulator.root / "Movies" / "Kestrune")) written = Clock::now();
            });
            const auto ended = Clock::now();
            state.PauseTiming();
            if (!made.value || !exploring || !recorded || !written || !making) {
                state.SkipWithError(made.error.empty() ? "a phase went unseen" : made.error.c_str());
                break;
            }
            rules += secondsBetween(*exploring, *recorded);
            recording += secondsBetween(*recorded, *written);
            opening += secondsBetween(*written, *making);
            destination += secondsBetween(*making, ended);
            // The clean-up that follows the answer ends before the rig goes.
            fakes::pumpUntil([&] { return simulator.keptCopies() == 0; }, std::chrono::seconds(60),
                             [&] { parts.clock.advance(0.05); });
        }
        parts.clock.advance(30);
        state.ResumeTiming();
    }
    const double runs = double(state.iterations());
    state.counters["rules_s"] = rules / runs;
    state.counters["recording_s"] = recording / runs;
    state.counters["opening_s"] = opening / runs;
    state.counters["destination_s"] = destination / runs;
}

BENCHMARK(BM_MakeForAppWhole)->Unit(benchmark::kSecond)->Iterations(1)->Repetitions(3);

}  // namespace
