#pragma once
// The columns of a waveform: 1.5-point bars on a 2-point pitch, each as tall
// as the file's peak at the column's file time, so the number of bars is
// half the drawn width whatever the file's length. A looping clip past the
// file's end repeats the stretch from `from` to the end.
#include <vector>

namespace nimbalo {

struct WaveformInput {
    const std::vector<float>* peaks = nullptr;  // the whole file's peaks; none: empty
    double from = 0;                            // file time at the left edge
    double seconds = 0;                         // file time the full width covers
    bool loop = false;
    double fileLength = 0;  // 0: unknown, never wraps
    double perSecond = 40;
};

struct WaveformColumn {
    double x = 0;
    double top = 0;
    double height = 0;
    bool operator==(const WaveformColumn&) const = default;
};

constexpr double kWaveformPitch = 2;
constexpr double kWaveformBar = 1.5;

// The file time a column at `x` of `width` draws (wrapped when looping).
double waveformTime(const WaveformInput& in, double x, double width);
// Every column of a `width` × `height` drawing; none when there is nothing
// to draw (no peaks, no time, a width of a point or less).
std::vector<WaveformColumn> waveformColumns(const WaveformInput& in, double width, double height);

}  // namespace nimbalo
