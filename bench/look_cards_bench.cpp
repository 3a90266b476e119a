// A tray of look cards: one 240x160 picture for each of six looks (the six
// studio lights, bloom and reflection apart) from one thumbnail renderer, as
// the editor's tray makes them on a worker after each new poster. The looks
// differ in style alone, so the renderer made for the first draws the rest.
// Beside it, the same tray read back from the pictures kept for this build.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "BenchApp.h"
#include "OstrelKit/export/KeptPictures.h"
#include "OstrelKit/export/ThumbnailRenderer.h"
#include "OstrelKit/records/MotionPresetInfo.h"

namespace {

void BM_LookCards(benchmark::State& state) {
    bench_app::application("look_cards_bench");
    const ostrel::Studio studios[] = {ostrel::Studio::soft,   ostrel::Studio::strips, ostrel::Studio::ring,
                                      ostrel::Studio::rim,    ostrel::Studio::bright, ostrel::Studio::halo};
    const std::vector<ostrel::Rgb> palette{{0.36f, 0.42f, 0.98f}, {0.09f, 0.07f, 0.25f}};
    for (auto _ : state) {
        ostrel::ThumbnailRenderer cards(240, 160);
        for (int i = 0; i < int(state.range(0)); ++i) {
            ostrel::Style style = ostrel::defaultStyle();
            style.studio = studios[i % 6];
            style.bloom = 0.1f * float(i % 4);
            style.reflection = i % 2 == 0 ? 0.3f : 0.0f;
            cards.configure(QImage(), palette, style);
            auto picture = cards.image(ostrel::MotionPreset::static_, 1.0, false);
            if (!picture) {
                state.SkipWithError("no picture");
                return;
            }
            benchmark::DoNotOptimize(picture);
        }
    }
}
BENCHMARK(BM_LookCards)->Arg(6)->Unit(benchmark::kMillisecond)->Iterations(3);

// The same tray when this build drew it before: the poster's print and six
// kept cards read back (drawn and kept once, before the timing).
void BM_KeptLookCards(benchmark::State& state) {
    bench_app::application("look_cards_bench");
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "look_cards_bench_kept";
    const ostrel::KeptPictures kept(folder, "bench");
    QImage poster(1170, 2532, QImage::Format_ARGB32_Premultiplied);
    poster.fill(qRgb(40, 90, 200));
    const std::vector<ostrel::Rgb> palette{{0.36f, 0.42f, 0.98f}, {0.09f, 0.07f, 0.25f}};
    std::vector<std::string> keys;
    {
        ostrel::ThumbnailRenderer cards(240, 160);
        const std::string print = ostrel::KeptPictures::posterPrint(&poster);
        for (int i = 0; i < int(state.range(0)); ++i) {
            ostrel::Style style = ostrel::defaultStyle();
            style.bloom = 0.1f * float(i % 4);
            const auto key = kept.key({palette, style, 240, 160, ostrel::MotionPreset::static_, 1.0}, print);
            cards.configure(poster, palette, style);
            auto picture = cards.image(ostrel::MotionPreset::static_, 1.0, false);
            if (!key || !picture) {
                state.SkipWithError("no picture");
                return;
            }
            kept.keep(*key, *picture);
            keys.push_back(*key);
        }
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(ostrel::KeptPictures::posterPrint(&poster));
        for (const std::string& key : keys) {
            auto picture = kept.find(key);
            if (!picture) {
                state.SkipWithError("not kept");
                return;
            }
            benchmark::DoNotOptimize(picture);
        }
    }
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
}
BENCHMARK(BM_KeptLookCards)->Arg(6)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
