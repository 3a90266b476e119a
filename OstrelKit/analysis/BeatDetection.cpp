// Beat tracking over a spectral-flux onset curve: the tempo from the curve's
// autocorrelation, beats snapped to the curve's peaks along that period and
// a straight line fitted through them for the exact tempo.
#include "OstrelKit/analysis/BeatDetection.h"

#include <fftw3.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <mutex>
#include <numbers>
#include <numeric>

#include "OstrelKit/media/AudioReader.h"

namespace ostrel::BeatDetection {
namespace {

constexpr int kWindow = 1024;
constexpr int kHop = 128;

// FFTW's planner is not thread-safe; executing a plan is.
std::mutex& plannerLock() {
    static std::mutex m;
    return m;
}

struct PlanDeleter {
    void operator()(fftwf_plan_s* p) const {
        std::lock_guard lock(plannerLock());
        fftwf_destroy_plan(p);
    }
};
struct BufferDeleter {
    void operator()(void* p) const { fftwf_free(p); }
};

// Positive change of log magnitude per frame, summed over the bins.
std::vector<double> onsetCurve(const std::vector<float>& mono) {
    std::vector<double> curve;
    if (mono.size() < size_t(kWindow)) return curve;
    std::unique_ptr<float, BufferDeleter> in(static_cast<float*>(fftwf_malloc(sizeof(float) * kWindow)));
    std::unique_ptr<fftwf_complex, BufferDeleter> out(
        static_cast<fftwf_complex*>(fftwf_malloc(sizeof(fftwf_complex) * (kWindow / 2 + 1))));
    std::unique_ptr<fftwf_plan_s, PlanDeleter> plan;
    {
        std::lock_guard lock(plannerLock());
        plan.reset(fftwf_plan_dft_r2c_1d(kWindow, in.get(), out.get(), FFTW_ESTIMATE));
    }
    std::vector<float> hann(kWindow);
    for (int i = 0; i < kWindow; ++i)
        hann[size_t(i)] = float(0.5 - 0.5 * std::cos(2 * std::numbers::pi * i / (kWindow - 1)));
    std::vector<double> previous(kWindow / 2 + 1, 0.0), current(previous.size());
    const size_t frames = (mono.size() - kWindow) / kHop + 1;
    curve.reserve(frames);
    for (size_t f = 0; f < frames; ++f) {
        const float* src = mono.data() + f * kHop;
        for (int i = 0; i < kWindow; ++i) in.get()[i] = src[i] * hann[size_t(i)];
        fftwf_execute(plan.get());
        double flux = 0;
        for (size_t b = 0; b < current.size(); ++b) {
            const double re = out.get()[b][0], im = out.get()[b][1];
            current[b] = std::log1p(1000 * std::sqrt(re * re + im * im));
            if (f > 0) flux += std::max(0.0, current[b] - previous[b]);
        }
        std::swap(previous, current);
        curve.push_back(flux);
    }
    // Keep only what stands above the local mean, so sustained sound does not count as onsets.
    std::vector<double> sharp(curve.size());
    const int half = 16;
    for (size_t i = 0; i < curve.size(); ++i) {
        const size_t a = i >= size_t(half) ? i - half : 0, b = std::min(curve.size(), i + half + 1);
        const double mean = std::accumulate(curve.begin() + std::ptrdiff_t(a), curve.begin() + std::ptrdiff_t(b), 0.0) /
                            double(b - a);
        sharp[i] = std::max(0.0, curve[i] - mean);
    }
    return sharp;
}

// The peak near `frame` within `reach` frames, refined between frames by a
// parabola; none when the curve is flat there.
std::optional<double> peakNear(const std::vector<double>& curve, double frame, double reach, double floor) {
    const auto lo = size_t(std::max(0.0, std::floor(frame - reach)));
    const auto hi = size_t(std::min(double(curve.size()) - 1, std::ceil(frame + reach)));
    if (lo > hi) return std::nullopt;
    size_t best = lo;
    for (size_t i = lo; i <= hi; ++i)
        if (curve[i] > curve[best]) best = i;
    if (curve[best] <= floor) return std::nullopt;
    double offset = 0;
    if (best > 0 && best + 1 < curve.size()) {
        const double a = curve[best - 1], b = curve[best], c = curve[best + 1];
        const double d = a - 2 * b + c;
        if (d < 0) offset = std::clamp(0.5 * (a - c) / d, -0.5, 0.5);
    }
    return double(best) + offset;
}

std::vector<int> barLevels(const std::vector<float>& mono, int rate, const std::vector<double>& bars, double end) {
    std::vector<double> rms;
    for (size_t i = 0; i < bars.size(); ++i) {
        const double to = i + 1 < bars.size() ? bars[i + 1] : end;
        const auto a = size_t(std::max(0.0, bars[i] * rate));
        const auto b = std::min(mono.size(), size_t(std::max(0.0, to * rate)));
        double sum = 0;
        for (size_t s = a; s < b; ++s) sum += double(mono[s]) * mono[s];
        rms.push_back(b > a ? std::sqrt(sum / double(b - a)) : 0.0);
    }
    const double loudest = rms.empty() ? 0 : *std::max_element(rms.begin(), rms.end());
    std::vector<int> levels;
    for (double r : rms) levels.push_back(loudest > 0 ? int(std::lround(9 * r / loudest)) : 0);
    return levels;
}

}  // namespace

std::optional<BeatGrid> analyzeSamples(const std::vector<float>& mono, int rate) {
    if (rate <= 0) return std::nullopt;
    const auto curve = onsetCurve(mono);
    const double framesPerSecond = double(rate) / kHop;
    const auto minLag = size_t(std::floor(framesPerSecond * 60 / kMaxBpm));
    const auto maxLag = size_t(std::ceil(framesPerSecond * 60 / kMinBpm));
    if (curve.size() < maxLag * 4) return std::nullopt;

    // Tempo: the strongest self-similarity of the onset curve within the
    // range, measured about its mean so that steady noise scores nothing.
    const double mean = std::accumulate(curve.begin(), curve.end(), 0.0) / double(curve.size());
    std::vector<double> centred(curve.size());
    std::transform(curve.begin(), curve.end(), centred.begin(), [&](double v) { return v - mean; });
    const double zero = std::inner_product(centred.begin(), centred.end(), centred.begin(), 0.0);
    if (!(zero > 0)) return std::nullopt;
    std::vector<double> r(maxLag + 2, 0.0);
    for (size_t l = 1; l < r.size() && l < centred.size(); ++l)
        r[l] = std::inner_product(centred.begin() + std::ptrdiff_t(l), centred.end(), centred.begin(), 0.0);
    // A period between two whole frames splits its peak over both.
    auto score = [&](size_t l) { return r[l] + std::max(r[l - 1], r[l + 1]); };
    size_t lag = 0;
    double bestScore = 0;
    for (size_t l = std::max<size_t>(minLag, 2); l <= maxLag; ++l) {
        if (score(l) > bestScore) {
            bestScore = score(l);
            lag = l;
        }
    }
    if (lag == 0 || bestScore / (2 * zero) < 0.2) return std::nullopt;  // no steady beat
    // A fast beat also repeats at twice its period; prefer the shorter one when it holds up.
    for (;;) {
        const size_t half = (lag + 1) / 2;
        if (half < std::max<size_t>(minLag, 2)) break;
        size_t best = half;
        for (size_t l = half - 1; l <= half + 1; ++l)
            if (l >= std::max<size_t>(minLag, 2) && score(l) > score(best)) best = l;
        if (score(best) < 0.5 * bestScore) break;
        lag = best;
        bestScore = score(best);
    }

    // Phase: the offset whose comb of beats collects the most onset strength.
    double period = double(lag);
    size_t phase = 0;
    double phaseScore = -1;
    for (size_t p = 0; p < lag; ++p) {
        double s = 0;
        for (double f = double(p); f < double(curve.size()); f += period) s += curve[size_t(f)];
        if (s > phaseScore) {
            phaseScore = s;
            phase = p;
        }
    }

    // Beats: follow the period, snapping to the nearest peak, then fit a line.
    const double floor = 0.05 * *std::max_element(curve.begin(), curve.end());
    std::vector<std::pair<double, double>> snapped;  // (beat number, frame)
    std::vector<double> frames;
    double expected = double(phase);
    for (int n = 0; expected < double(curve.size()); ++n) {
        const auto found = peakNear(curve, expected, period * 0.15, floor);
        const double at = found.value_or(expected);
        if (found) snapped.push_back({double(n), at});
        // The beat starts with its first onset, not with the comb's phase.
        if (!snapped.empty()) frames.push_back(at);
        expected = at + period;
    }
    if (snapped.size() < 4) return std::nullopt;
    const double count = double(snapped.size());
    double sn = 0, sf = 0;
    for (auto [n, f] : snapped) sn += n, sf += f;
    const double mn = sn / count, mf = sf / count;
    double num = 0, den = 0;
    for (auto [n, f] : snapped) num += (n - mn) * (f - mf), den += (n - mn) * (n - mn);
    if (!(den > 0) || !(num > 0)) return std::nullopt;
    period = num / den;

    // A sharp onset's flux peaks a frame after the onset is three quarters
    // into the window, on the rising side of the taper (measured on clicks).
    const double lead = (0.75 * kWindow + kHop) / rate;
    BeatGrid grid;
    grid.bpm = 60.0 * framesPerSecond / period;
    for (double f : frames) grid.beats.push_back(f / framesPerSecond + lead);

    // Bars: every fourth beat, starting on the beat of the strongest onsets.
    size_t downbeat = 0;
    double strongest = -1;
    for (size_t start = 0; start < 4 && start < frames.size(); ++start) {
        double s = 0;
        for (size_t i = start; i < frames.size(); i += 4) s += curve[size_t(std::lround(frames[i])) % curve.size()];
        if (s > strongest) strongest = s, downbeat = start;
    }
    for (size_t i = downbeat; i < grid.beats.size(); i += 4) grid.bars.push_back(grid.beats[i]);

    const double end = double(mono.size()) / rate;
    grid.energy = barLevels(mono, rate, grid.bars, end);
    for (size_t i = 1; i < grid.energy.size(); ++i)
        if (grid.energy[i] >= 6 && grid.energy[i] - grid.energy[i - 1] >= 3) grid.drops.push_back(grid.bars[i]);
    for (size_t i = 0; i < grid.energy.size(); ++i) {
        if (grid.energy[i] > 1) continue;
        const double to = i + 1 < grid.bars.size() ? grid.bars[i + 1] : end;
        if (!grid.quiet.empty() && std::abs(grid.quiet.back().second - grid.bars[i]) < 1e-9)
            grid.quiet.back().second = to;
        else
            grid.quiet.push_back({grid.bars[i], to});
    }
    return grid;
}

std::optional<BeatGrid> analyze(const std::filesystem::path& file, double maxSeconds) {
    constexpr int rate = 22050;
    AudioReader::Request request;
    request.rate = rate;
    request.channels = 1;
    if (maxSeconds > 0) request.length = maxSeconds;
    auto reader = AudioReader::open(file, request);
    if (!reader.ok()) return std::nullopt;
    auto samples = (*reader)->readAll();
    if (!samples.ok()) return std::nullopt;
    return analyzeSamples(*samples, rate);
}

}  // namespace ostrel::BeatDetection
