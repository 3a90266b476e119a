// One move of a take reads the screen's tree and runs the rule book on the
// interface thread: a long screen of 400 elements should stay far below a frame.
#include <benchmark/benchmark.h>

#include <string>

#include "OstrelKit/simulator/SimulatorTree.h"
#include "OstrelKit/simulator/TakePlanner.h"

using namespace ostrel;

namespace {

std::string longScreen() {
    std::string json = R"({"app": "com.example.feed", "width": 390, "height": 844, "below": 120, "elements": [)";
    for (int i = 0; i < 400; ++i) {
        const int row = i % 40, column = i / 40;
        const int traits = i % 7 == 0 ? 1 : i % 11 == 0 ? 65536 : 64;
        json += (i ? "," : "");
        json += R"({"label": "Story )" + std::to_string(i) + R"( of the day", "value": "seen", "id": "story-)" +
                std::to_string(i) + R"(", "traits": )" + std::to_string(traits) + R"(, "frame": [)" +
                std::to_string(column * 0.1) + ", " + std::to_string(row * 0.025) + ", 0.09, 0.02]}";
    }
    return json + "]}";
}

void BM_ReadTreeAndRunEveryRule(benchmark::State& state) {
    const std::string json = longScreen();
    const std::set<std::string> tried = {"Story 7 of the day"};
    for (auto _ : state) {
        const auto tree = SimulatorTree::read(json);
        benchmark::DoNotOptimize(TakePlanner::sells(*tree));
        benchmark::DoNotOptimize(TakePlanner::paywall(*tree));
        benchmark::DoNotOptimize(TakePlanner::storeSheet(*tree));
        benchmark::DoNotOptimize(TakePlanner::failed(*tree));
        benchmark::DoNotOptimize(TakePlanner::isLoading(*tree));
        benchmark::DoNotOptimize(TakePlanner::isSideways(*tree));
        benchmark::DoNotOptimize(TakePlanner::wall(*tree, "com.example.feed"));
        benchmark::DoNotOptimize(TakePlanner::tabBar(*tree));
        benchmark::DoNotOptimize(TakePlanner::onwardButton(*tree));
        benchmark::DoNotOptimize(TakePlanner::allowButton(*tree));
        benchmark::DoNotOptimize(TakePlanner::mainButton(*tree, tried));
        benchmark::DoNotOptimize(TakePlanner::choice(*tree));
        benchmark::DoNotOptimize(TakePlanner::find("Story 399 of the day", 0, *tree));
        benchmark::DoNotOptimize(TakePlanner::headline(*tree));
        benchmark::DoNotOptimize(TakePlanner::same(*tree, *tree));
    }
}
BENCHMARK(BM_ReadTreeAndRunEveryRule)->Unit(benchmark::kMillisecond);

}  // namespace
