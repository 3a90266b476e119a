#include "OstrelKit/analysis/BlankDetection.h"

#include <array>
#include <cstdlib>

#include "OstrelKit/analysis/FrameLuma.h"
#include "OstrelKit/media/FootageAsset.h"

namespace ostrel::BlankDetection {

namespace {
constexpr double kBlankGap = 1.0 / 30 - 0.0001;
constexpr double kBlankShare = 0.03;  // odd pixels below this share make a frame blank
constexpr int kFarLevels = 24;
}  // namespace

double odd(std::span<const uint8_t> luma) {
    if (luma.empty()) return 1;
    std::array<size_t, 32> bins{};
    for (uint8_t v : luma) ++bins[v / 8];
    size_t dominant = 0;
    for (size_t b = 1; b < bins.size(); ++b)
        if (bins[b] > bins[dominant]) dominant = b;
    const int centre = int(dominant) * 8 + 4;
    size_t far = 0;
    for (uint8_t v : luma) far += std::abs(int(v) - centre) > kFarLevels;
    return double(far) / double(luma.size());
}

std::vector<Pause> stretches(const std::vector<Sample>& samples, double end, double least) {
    std::vector<Pause> out;
    bool open = false;
    double from = 0;
    for (const Sample& s : samples) {
        if (s.blank) {
            if (!open) from = s.t;
            open = true;
        } else if (open) {
            if (s.t - from >= least) out.push_back({from, s.t});
            open = false;
        }
    }
    if (open && end - from >= least) out.push_back({from, end});
    return out;
}

Result<std::vector<Pause>, ExportError> find(const Footage& footage, double least, const std::atomic<bool>* cancel) {
    auto joined = asset(footage);
    if (!joined) return fail(joined.error());
    if (joined->video.empty()) return fail(ExportError::noVideoTrack());

    ScaledFrames frames(*joined);
    std::vector<Sample> samples;
    auto walked = analysis::eachLumaFrame(frames, kBlankGap, cancel, [&](double t, const std::vector<uint8_t>& luma) {
        samples.push_back({t, odd(luma) < kBlankShare});
    });
    if (!walked) return fail(walked.error());
    return stretches(samples, joined->rangeStart + joined->duration(), least);
}

}  // namespace ostrel::BlankDetection
