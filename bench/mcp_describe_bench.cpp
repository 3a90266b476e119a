// The project description an agent asks for before every edit: a saved
// project of 40 clips, 75 taps and 30 titles, read from disk and described,
// and described alone from the opened value.
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>

#include "trevanta_mcp/project/Describe.h"

namespace fs = std::filesystem;

namespace {

struct SavedProject {
    fs::path folder;
    fs::path package;

    SavedProject() {
        std::string pattern = (fs::temp_directory_path() / "mcp-describe-XXXXXX").string();
        folder = mkdtemp(pattern.data());
        const fs::path recording = folder / "take.mov";
        std::ofstream(recording) << "x";
        ostrel::ProjectFile file;
        file.video = recording;
        file.clips = std::vector<ostrel::ClipRef>{{recording, std::nullopt, 120, std::nullopt}};
        file.trimEnd = 100;
        ostrel::EditList edits;
        for (int i = 0; i < 40; ++i) edits.segments.push_back(ostrel::EditSegment::make(i * 3, i * 3 + 2.5));
        file.edits = edits;
        for (int i = 0; i < 75; ++i) file.touches.tracks.push_back(ostrel::TouchSet::tap(i * 1.5, 0.5f, 0.5f));
        for (int i = 0; i < 30; ++i) {
            ostrel::Title title;
            title.text = "Title " + std::to_string(i);
            title.start = i * 3;
            file.titles.push_back(title);
        }
        package = folder / "Bench.kestrune";
        fs::create_directories(package);
        std::ofstream(package / "Project.json") << *file.encoded();
    }
    ~SavedProject() {
        std::error_code ec;
        fs::remove_all(folder, ec);
    }
};

void BM_DescribeSavedProject(benchmark::State& state) {
    SavedProject saved;
    for (auto _ : state) {
        auto answer = mcp::describeProject(mcp::openProject(saved.package.string()));
        benchmark::DoNotOptimize(answer);
    }
}

void BM_DescribeOpenedProject(benchmark::State& state) {
    SavedProject saved;
    const auto opened = mcp::openProject(saved.package.string());
    for (auto _ : state) {
        auto answer = mcp::describeProject(opened);
        benchmark::DoNotOptimize(answer);
    }
}

BENCHMARK(BM_DescribeSavedProject)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DescribeOpenedProject)->Unit(benchmark::kMicrosecond);

}  // namespace
