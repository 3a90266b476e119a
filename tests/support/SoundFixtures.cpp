#include "support/SoundFixtures.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>

namespace fixtures {

namespace {
void put32(std::string& b, uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(char(v >> (8 * i) & 0xFF));
}
void put16(std::string& b, uint16_t v) {
    b.push_back(char(v & 0xFF));
    b.push_back(char(v >> 8));
}
}  // namespace

std::function<float(double)> tone(float amplitude, double hz) {
    return [=](double t) { return amplitude * float(std::sin(2 * M_PI * hz * t)); };
}

std::string writeSound(const std::filesystem::path& file, const SoundSpec& spec) {
    const auto level = spec.level ? spec.level : tone(0.5f);
    const auto frames = uint32_t(std::llround(spec.seconds * spec.rate));
    const uint16_t bytes = spec.floats ? 4 : 2;
    std::string data;
    for (uint32_t i = 0; i < frames; ++i) {
        const float v = level(double(i) / spec.rate);
        for (int c = 0; c < spec.channels; ++c) {
            if (spec.floats) {
                uint32_t raw;
                std::memcpy(&raw, &v, 4);
                put32(data, raw);
            } else {
                put16(data, uint16_t(int16_t(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767))));
            }
        }
    }
    std::string out = "RIFF";
    put32(out, uint32_t(36 + data.size()));
    out += "WAVEfmt ";
    put32(out, 16);
    put16(out, spec.floats ? 3 : 1);
    put16(out, uint16_t(spec.channels));
    put32(out, uint32_t(spec.rate));
    put32(out, uint32_t(spec.rate * spec.channels * bytes));
    put16(out, uint16_t(spec.channels * bytes));
    put16(out, uint16_t(bytes * 8));
    out += "data";
    put32(out, uint32_t(data.size()));
    out += data;
    std::ofstream f(file, std::ios::binary);
    f << out;
    return f.good() ? std::string() : "cannot write " + file.string();
}

Level levelOf(const std::vector<float>& samples, int rate, int channels, double from, double to) {
    const auto a = size_t(std::max(0.0, from * rate)) * size_t(channels);
    const auto b = std::min(samples.size(), size_t(std::max(0.0, to * rate)) * size_t(channels));
    Level l;
    double sum = 0;
    for (size_t i = a; i < b; ++i) {
        l.peak = std::max(l.peak, std::fabs(samples[i]));
        sum += double(samples[i]) * samples[i];
    }
    if (b > a) l.rms = float(std::sqrt(sum / double(b - a)));
    return l;
}

}  // namespace fixtures
