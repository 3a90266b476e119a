// Building, reading and writing a 60 s mix: the recording's sound, looping
// music that ducks under it, and a few voice clips, read at 48 kHz stereo and
// encoded to AAC. Reports seconds of sound per second of work.
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "OstrelKit/media/AudioMixReader.h"
#include "OstrelKit/media/AudioWriter.h"
#include "OstrelKit/media/AudioMixBuilder.h"

namespace {

constexpr double kSeconds = 60;

void put(std::string& b, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) b.push_back(char(v >> (8 * i) & 0xFF));
}

// A 16-bit stereo WAV at 44.1 kHz: a tone that comes and goes every second.
void writeTone(const std::filesystem::path& file, double seconds, double hz) {
    const int rate = 44100;
    std::string data;
    for (int64_t i = 0; i < int64_t(seconds * rate); ++i) {
        const double t = double(i) / rate;
        const double gate = std::fmod(t, 2.0) < 1.0 ? 0.5 : 0.05;
        const auto v = int16_t(std::lround(gate * 32767 * std::sin(2 * M_PI * hz * t)));
        put(data, uint16_t(v), 2);
        put(data, uint16_t(v), 2);
    }
    std::string out = "RIFF";
    put(out, uint32_t(36 + data.size()), 4);
    out += "WAVEfmt ";
    put(out, 16, 4);
    put(out, 1, 2);
    put(out, 2, 2);
    put(out, rate, 4);
    put(out, rate * 4, 4);
    put(out, 4, 2);
    put(out, 16, 2);
    out += "data";
    put(out, uint32_t(data.size()), 4);
    std::ofstream(file, std::ios::binary) << out << data;
}

struct Fixture {
    std::filesystem::path dir;
    ostrel::JoinedAsset recording;
    ostrel::AudioMixBuilder::Request request;

    Fixture() {
        std::random_device rd;
        dir = std::filesystem::temp_directory_path() / ("audio-bench-" + std::to_string(rd()));
        std::filesystem::create_directories(dir);
        writeTone(dir / "recording.wav", kSeconds, 220);
        writeTone(dir / "music.wav", 17, 330);
        writeTone(dir / "voice.wav", 6, 440);
        recording.sound.push_back({dir / "recording.wav", 0, 0, kSeconds});
        recording.rangeEnd = kSeconds;
        request.recording = &recording;
        request.seconds = kSeconds - 4;
        request.start = 2;
        request.lead = 2;
        request.tail = 2;
        ostrel::AudioClip music;
        music.url = dir / "music.wav";
        music.loop = true;
        music.duck = true;
        music.fadeIn = 1;
        music.fadeOut = 2;
        request.settings.clips.push_back(music);
        for (double at : {5.0, 20.0, 40.0}) {
            ostrel::AudioClip voice;
            voice.url = dir / "voice.wav";
            voice.lane = ostrel::AudioLane::voice;
            voice.start = at;
            request.settings.clips.push_back(voice);
        }
    }
    ~Fixture() {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
};

Fixture& fixture() {
    static Fixture f;
    return f;
}

void BM_BuildMix(benchmark::State& state) {
    for (auto _ : state) {
        auto mix = ostrel::AudioMixBuilder::build(fixture().request);
        if (!mix || !*mix) state.SkipWithError("no mix");
    }
}

void BM_ReadMix(benchmark::State& state) {
    const auto mix = **ostrel::AudioMixBuilder::build(fixture().request);
    for (auto _ : state) {
        ostrel::AudioMixReader reader(mix, 48000, 2);
        std::vector<int16_t> pcm;
        while (true) {
            pcm.clear();
            auto n = reader.read(pcm, 4096);
            if (!n) {
                state.SkipWithError("read failed");
                break;
            }
            if (*n == 0) break;
        }
    }
    state.counters["sound_s_per_s"] = benchmark::Counter(mix.duration(), benchmark::Counter::kIsIterationInvariantRate);
}

void BM_WriteMix(benchmark::State& state) {
    const auto mix = **ostrel::AudioMixBuilder::build(fixture().request);
    const auto out = fixture().dir / "mix.m4a";
    for (auto _ : state)
        if (!ostrel::AudioWriter::writeFile(mix, out)) state.SkipWithError("write failed");
    state.counters["sound_s_per_s"] = benchmark::Counter(mix.duration(), benchmark::Counter::kIsIterationInvariantRate);
    state.counters["file_KiB"] = double(std::filesystem::file_size(out)) / 1024.0;
}

}  // namespace

BENCHMARK(BM_BuildMix)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ReadMix)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_WriteMix)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();  // encoding runs on its own thread
