// Joining the foldable's pieces: three generated 20 s 1080p H.264 pieces
// written into one movie on the recording's time line, against only reading
// their samples (the join copies samples and should cost about as much as
// reading them), and the lit searches that find each piece's cut and first
// lit picture.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <random>
#include <vector>

#include "BenchMovie.h"
#include "OstrelKit/recording/PieceJoin.h"

using namespace ostrel;
namespace fs = std::filesystem;

namespace {

constexpr int kPieces = 3;
constexpr double kPieceSeconds = 20;

const std::vector<fs::path>& pieces() {
    static const std::vector<std::unique_ptr<bench_movie::BenchMovie>> movies = [] {
        std::vector<std::unique_ptr<bench_movie::BenchMovie>> out;
        for (int i = 0; i < kPieces; ++i)
            out.push_back(std::make_unique<bench_movie::BenchMovie>("piece-join-bench-" + std::to_string(i),
                                                                    bench_movie::MovieShape{1920, 1080, 30, 600, {}}));
        return out;
    }();
    static const std::vector<fs::path> files = [] {
        std::vector<fs::path> out;
        for (const auto& m : movies) out.push_back(m->file);
        return out;
    }();
    return files;
}

void BM_ReadPieces(benchmark::State& state) {
    const auto& files = pieces();
    for (auto _ : state) {
        int64_t bytes = 0;
        for (const fs::path& file : files) {
            AVFormatContext* raw = nullptr;
            if (avformat_open_input(&raw, file.c_str(), nullptr, nullptr) < 0) {
                state.SkipWithError("cannot open a piece");
                return;
            }
            av::InputPtr input(raw);
            av::PacketPtr packet(av_packet_alloc());
            while (av_read_frame(raw, packet.get()) >= 0) {
                bytes += packet->size;
                av_packet_unref(packet.get());
            }
        }
        benchmark::DoNotOptimize(bytes);
    }
}

void BM_JoinPieces(benchmark::State& state) {
    const auto& files = pieces();
    std::random_device rd;
    const fs::path out = fs::temp_directory_path() / ("piece-join-bench-" + std::to_string(rd()) + ".mov");
    // Back to back with a second's gap, the first two cut 0.5 s short.
    std::vector<PieceJoin::Source> sources;
    for (int i = 0; i < kPieces; ++i) {
        const bool last = i + 1 == kPieces;
        sources.push_back({files[size_t(i)], i * (kPieceSeconds + 1),
                           last ? std::nullopt : std::optional<double>(kPieceSeconds - 0.5)});
    }
    const double lasting = kPieces * (kPieceSeconds + 1);
    for (auto _ : state) {
        std::error_code ignored;
        fs::remove(out, ignored);
        PieceJoin::write(sources, lasting, true, out);
    }
    std::error_code ignored;
    fs::remove(out, ignored);
}

void BM_LitSearches(benchmark::State& state) {
    const auto& files = pieces();
    for (auto _ : state) {
        for (const fs::path& file : files) {
            benchmark::DoNotOptimize(PieceJoin::lastLit(file, kPieceSeconds));
            benchmark::DoNotOptimize(PieceJoin::firstLit(file, kPieceSeconds));
        }
    }
}

}  // namespace

BENCHMARK(BM_ReadPieces)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_JoinPieces)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_LitSearches)->Unit(benchmark::kMillisecond)->Iterations(3);
