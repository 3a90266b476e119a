#include "OstrelKit/media/AudioWaveform.h"

#include <algorithm>
#include <cmath>

#include "OstrelKit/media/AudioReader.h"
#include "OstrelKit/media/MovieFacts.h"

namespace ostrel::AudioWaveform {

namespace {
constexpr int kRate = 8000;

size_t bucketSize(int perSecond) {
    if (perSecond < 1) return kRate;
    if (perSecond > kRate) return 1;
    return size_t(kRate / perSecond);
}
}  // namespace

std::vector<float> peaks(const std::filesystem::path& file, int perSecond) {
    AudioReader::Request request;
    request.rate = kRate;
    request.channels = 1;
    auto reader = AudioReader::open(file, request);
    if (!reader) return {};
    const size_t bucket = bucketSize(perSecond);
    std::vector<float> out, samples;
    float peak = 0;
    size_t filled = 0;
    while (true) {
        samples.clear();
        auto n = (*reader)->read(samples, 4096);
        if (!n || *n == 0) break;  // a damaged tail ends the row where it is
        for (float s : samples) {
            peak = std::fmax(peak, std::fabs(s));
            if (++filled == bucket) {
                out.push_back(std::fmin(peak, 1.0f));
                peak = 0;
                filled = 0;
            }
        }
    }
    if (filled > 0) out.push_back(std::fmin(peak, 1.0f));
    return out;
}

double length(const std::filesystem::path& file) {
    auto facts = MovieFacts::load(file);
    if (!facts || !std::isfinite(facts->duration)) return 0;
    return std::max(facts->duration, 0.0);
}

std::optional<std::string> problem(const std::filesystem::path& file) {
    if (!av::openInput(file)) return "it is in no sound or video format this system reads";
    AudioReader::Request request;
    request.rate = kRate;
    request.channels = 1;
    request.length = 1.0;
    auto reader = AudioReader::open(file, request);
    if (!reader) return "it holds no sound that can be decoded";
    std::vector<float> samples;
    auto n = (*reader)->read(samples, kRate / 10);
    if (!n || *n == 0) return "its sound can't be decoded";
    return std::nullopt;
}

}  // namespace ostrel::AudioWaveform
