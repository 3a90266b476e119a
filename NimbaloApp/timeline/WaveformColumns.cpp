#include "NimbaloApp/timeline/WaveformColumns.h"

#include <cmath>

namespace nimbalo {

double waveformTime(const WaveformInput& in, double x, double width) {
    double t = in.from + in.seconds * x / width;
    if (in.loop && in.fileLength > 0.1 && t >= in.fileLength) {
        // fmod keeps the sign of t − from, so a wrapped time never lies before `from`.
        t = in.from + std::fmod(t - in.from, std::fmax(in.fileLength - in.from, 0.1));
    }
    return t;
}

std::vector<WaveformColumn> waveformColumns(const WaveformInput& in, double width, double height) {
    std::vector<WaveformColumn> out;
    if (!in.peaks || in.peaks->empty() || !(in.seconds > 0) || !(width > 1)) return out;
    const auto& peaks = *in.peaks;
    const double mid = height / 2;
    out.reserve(size_t(std::ceil(width / kWaveformPitch)));
    for (double x = 0; x < width; x += kWaveformPitch) {
        const double i = std::trunc(in.perSecond * waveformTime(in, x, width));
        // A time that is not a number draws the midline, as past the peaks.
        double half = 0.5;
        if (i >= 0 && i < double(peaks.size())) half = std::fmax(mid * double(peaks[size_t(i)]), 0.5);
        out.push_back({x, mid - half, 2 * half});
    }
    return out;
}

}  // namespace nimbalo
