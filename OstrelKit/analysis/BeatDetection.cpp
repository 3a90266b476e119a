#include "OstrelKit/analysis/BeatDetection.h"

#include <fftw3.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <memory>
#include <mutex>
#include <numbers>
#include <numeric>

#include "OstrelKit/media/AudioReader.h"

namespace ostrel {

namespace {
constexpr int kWindow = 1024;
constexpr int kHop = 256;
constexpr double kFrameStep = double(kHop) / BeatDetection::kRate;
constexpr double kBeatLead = 640.0 / BeatDetection::kRate;  // an onset's flux peaks this long after the frame starts
constexpr double kBinHz = double(BeatDetection::kRate) / kWindow;
constexpr int kNormalWindow = 16;
constexpr size_t kLeastTempoFrames = 172;
constexpr size_t kLeastGridFrames = 345;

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

struct Onsets {
    std::vector<double> flux, low;
};

// Edges of 42 logarithmic bands from 40 Hz to 11 kHz, in FFT bins.
std::vector<int> bandEdges() {
    std::vector<int> edges;
    for (int k = 0; k <= 48; ++k) {
        const int bin = int(std::round(40 * std::pow(275.0, k / 48.0) / kBinHz));
        if (bin >= 1 && bin <= 511 && (edges.empty() || bin > edges.back())) edges.push_back(bin);
    }
    return edges;
}

Onsets onsets(const std::vector<float>& samples) {
    if (samples.size() < size_t(kWindow)) return {};
    std::unique_ptr<float, BufferDeleter> in(static_cast<float*>(fftwf_malloc(sizeof(float) * kWindow)));
    std::unique_ptr<fftwf_complex, BufferDeleter> out(
        static_cast<fftwf_complex*>(fftwf_malloc(sizeof(fftwf_complex) * (kWindow / 2 + 1))));
    if (!in || !out) return {};
    std::unique_ptr<fftwf_plan_s, PlanDeleter> plan;
    {
        std::lock_guard lock(plannerLock());
        plan.reset(fftwf_plan_dft_r2c_1d(kWindow, in.get(), out.get(), FFTW_ESTIMATE));
    }
    if (!plan) return {};
    std::vector<float> hann(kWindow);
    for (int i = 0; i < kWindow; ++i) hann[size_t(i)] = float(0.5 - 0.5 * std::cos(2 * std::numbers::pi * i / kWindow));
    const std::vector<int> edges = bandEdges();
    const size_t bands = edges.size() - 1;
    size_t lowBands = 0;
    while (lowBands < bands && edges[lowBands + 1] * kBinHz <= 220) ++lowBands;

    Onsets o;
    std::vector<double> previous(bands, 0.0), current(bands);
    for (size_t start = 0; start + kWindow <= samples.size(); start += kHop) {
        for (int i = 0; i < kWindow; ++i) in.get()[i] = samples[start + size_t(i)] * hann[size_t(i)];
        fftwf_execute(plan.get());
        double flux = 0, low = 0;
        for (size_t b = 0; b < bands; ++b) {
            double sum = 0;
            for (int k = edges[b]; k < edges[b + 1]; ++k) sum += std::hypot(out.get()[k][0], out.get()[k][1]);
            current[b] = std::log1p(100 * sum / double(edges[b + 1] - edges[b]));
            const double rise = std::max(current[b] - previous[b], 0.0);
            flux += rise;
            if (b < lowBands) low += rise;
        }
        std::swap(previous, current);
        o.flux.push_back(flux);
        o.low.push_back(low);
    }
    return {BeatDetection::normalized(o.flux), BeatDetection::normalized(o.low)};
}

int barLevel(double loudness, double loudest, double bass, double loudestBass) {
    const double level = std::round(((loudness - loudest) + (bass - loudestBass)) * 0.25 + 9);
    return int(std::clamp(level, 0.0, 9.0));
}

double decibels(const float* from, const float* to) {
    if (from >= to) return -120;
    double sum = 0;
    for (const float* p = from; p < to; ++p) sum += double(*p) * double(*p);
    return 10 * std::log10(sum / double(to - from) + 1e-12);
}
}  // namespace

namespace BeatDetection {

std::vector<double> normalized(const std::vector<double>& x) {
    const size_t n = x.size();
    if (n == 0) return x;
    std::vector<double> prefix(n + 1, 0.0);
    for (size_t i = 0; i < n; ++i) prefix[i + 1] = prefix[i] + x[i];
    std::vector<double> out(n);
    for (size_t i = 0; i < n; ++i) {
        const size_t a = i >= size_t(kNormalWindow) ? i - kNormalWindow : 0;
        const size_t b = std::min(n - 1, i + kNormalWindow);
        out[i] = std::max(x[i] - (prefix[b + 1] - prefix[a]) / double(b - a + 1), 0.0);
    }
    const double mean = std::accumulate(out.begin(), out.end(), 0.0) / double(n);
    double var = 0;
    for (double v : out) var += (v - mean) * (v - mean);
    const double sd = std::sqrt(var / double(n));
    if (sd > 0)
        for (double& v : out) v /= sd;
    return out;
}

std::optional<double> tempo(const std::vector<double>& flux) {
    const size_t n = flux.size();
    if (n <= kLeastTempoFrames) return std::nullopt;
    constexpr size_t kShortest = 26, kLongest = 86;
    std::vector<double> r(kLongest + 1, 0.0), w(kLongest + 1, 0.0);
    size_t best = kShortest;
    for (size_t j = kShortest; j <= kLongest; ++j) {
        double sum = 0;
        for (size_t k = 0; k + j < n; ++k) sum += flux[k] * flux[k + j];
        r[j] = sum / double(n - j);
        const double bpm = 60 / (double(j) * kFrameStep);
        const double prior = std::exp(-0.5 * std::pow(std::log2(bpm / 120) / 0.9, 2));
        w[j] = prior * r[j];
        if (w[j] > w[best]) best = j;
    }
    double e0 = 0;
    for (double v : flux) e0 += v * v;
    e0 /= double(n);
    if (e0 <= 0 || r[best] / e0 <= 0.2) return std::nullopt;
    if (best == kShortest || best == kLongest) return double(best);
    const double a = w[best - 1], c = w[best], b = w[best + 1], d = a + b - 2 * c;
    const double offset = d < 0 ? std::clamp((a - b) * 0.5 / d, -0.5, 0.5) : 0.0;
    return double(best) + offset;
}

std::vector<size_t> track(const std::vector<double>& flux, double period) {
    const size_t n = flux.size();
    if (n == 0) return {};
    std::vector<double> score = flux;
    std::vector<std::ptrdiff_t> back(n, -1);
    const size_t shortest = std::max<size_t>(size_t(period / 2), 1), longest = size_t(2 * period);
    for (size_t i = 0; i < n; ++i) {
        bool found = false;
        double best = 0;
        size_t from = 0;
        for (size_t j = shortest; j <= longest && j <= i; ++j) {
            const double candidate = score[i - j] - 100 * std::pow(std::log(double(j) / period), 2);
            if (!found || candidate > best) found = true, best = candidate, from = i - j;
        }
        if (found && best > 0) {
            score[i] = flux[i] + best;
            back[i] = std::ptrdiff_t(from);
        }
    }
    const size_t last = std::min(n, std::max<size_t>(size_t(std::round(period)), 1));
    size_t end = n - last;
    for (size_t i = n - last; i < n; ++i)
        if (score[i] > score[end]) end = i;
    std::vector<size_t> frames;
    for (std::ptrdiff_t i = std::ptrdiff_t(end); i >= 0; i = back[size_t(i)]) frames.push_back(size_t(i));
    std::reverse(frames.begin(), frames.end());
    return frames;
}

Dynamics levels(const std::vector<double>& loudness, const std::vector<double>& bass,
                const std::vector<double>& bars, double bar) {
    Dynamics d;
    if (bars.empty() || loudness.size() != bars.size() || bass.size() != bars.size()) return d;
    const double loudest = *std::max_element(loudness.begin(), loudness.end());
    const double loudestBass = *std::max_element(bass.begin(), bass.end());
    for (size_t k = 0; k < bars.size(); ++k) d.energy.push_back(barLevel(loudness[k], loudest, bass[k], loudestBass));
    for (size_t k = 1; k < bars.size(); ++k)
        if (d.energy[k] >= 6 && d.energy[k] - d.energy[k - 1] >= 3) d.drops.push_back(bars[k]);
    for (size_t k = 0; k < bars.size();) {
        size_t run = k;
        while (run < bars.size() && d.energy[run] <= 4) ++run;
        if (run - k >= 2) d.quiet.push_back({bars[k], run < bars.size() ? bars[run] : bars.back() + bar});
        k = run == k ? k + 1 : run;
    }
    return d;
}

Dynamics dynamics(const std::vector<float>& samples, const std::vector<double>& bars, double bar) {
    if (bars.empty() || samples.empty()) return {};
    constexpr double kPole = 0.041842163;  // a 150 Hz one-pole low-pass at 22,050 Hz
    std::vector<float> bassSignal(samples.size());
    double y1 = 0, y2 = 0;
    for (size_t i = 0; i < samples.size(); ++i) {
        y1 += (samples[i] - y1) * kPole;
        y2 += (y1 - y2) * kPole;
        bassSignal[i] = float(y2);
    }
    const auto sampleAt = [&](double t) {
        return size_t(std::clamp(std::trunc(t * kRate), 0.0, double(samples.size())));
    };
    std::vector<double> loudness, bass;
    std::vector<size_t> spans;
    for (size_t k = 0; k < bars.size(); ++k) {
        const size_t a = sampleAt(bars[k]);
        const size_t b = std::max(a, sampleAt(k + 1 < bars.size() ? bars[k + 1] : bars[k] + bar));
        loudness.push_back(decibels(samples.data() + a, samples.data() + b));
        bass.push_back(decibels(bassSignal.data() + a, bassSignal.data() + b));
        spans.push_back(b - a);
    }
    // A last bar cut short by the end of the music takes the level before it.
    if (bars.size() >= 2 && double(spans.back()) < bar * 0.5 * kRate) {
        loudness.back() = loudness[loudness.size() - 2];
        bass.back() = bass[bass.size() - 2];
    }
    return levels(loudness, bass, bars, bar);
}

std::optional<BeatGrid> analyzeSamples(const std::vector<float>& mono) {
    const Onsets o = onsets(mono);
    if (o.flux.size() < kLeastGridFrames) return std::nullopt;
    const auto period = tempo(o.flux);
    if (!period) return std::nullopt;
    const std::vector<size_t> frames = track(o.flux, *period);
    if (frames.size() <= 3) return std::nullopt;

    BeatGrid grid;
    for (size_t f : frames) grid.beats.push_back(double(f) * kFrameStep + kBeatLead);
    size_t phase = 0;
    double strongest = -1;
    for (size_t p = 0; p < 4; ++p) {
        double sum = 0;
        for (size_t i = p; i < frames.size(); i += 4) {
            const size_t f = frames[i];
            double peak = o.low[f];
            if (f > 0) peak = std::max(peak, o.low[f - 1]);
            if (f + 1 < o.low.size()) peak = std::max(peak, o.low[f + 1]);
            sum += peak;
        }
        if (sum > strongest) strongest = sum, phase = p;
    }
    for (size_t i = phase; i < grid.beats.size(); i += 4) grid.bars.push_back(grid.beats[i]);

    // The tempo is the slope of a line through the beat times.
    const double n = double(grid.beats.size());
    const double meanT = std::accumulate(grid.beats.begin(), grid.beats.end(), 0.0) / n;
    double num = 0, den = 0;
    for (size_t i = 0; i < grid.beats.size(); ++i) {
        const double di = double(i) - (n - 1) / 2;
        num += di * (grid.beats[i] - meanT), den += di * di;
    }
    const double perBeat = den > 0 && num / den > 0 ? num / den : *period * kFrameStep;
    grid.bpm = 60 / perBeat;
    Dynamics d = dynamics(mono, grid.bars, 240 / grid.bpm);
    grid.energy = std::move(d.energy);
    grid.drops = std::move(d.drops);
    grid.quiet = std::move(d.quiet);
    return grid;
}

Result<std::optional<BeatGrid>, ExportError> analyze(const std::filesystem::path& file, double maxSeconds) {
    AudioReader::Request request;
    request.rate = kRate;
    request.channels = 1;
    if (maxSeconds > 0) request.length = maxSeconds;
    auto reader = AudioReader::open(file, request);
    if (!reader) {
        // A file without sound has no beat; it is not broken.
        if (reader.error().message.starts_with("no sound in ")) return std::optional<BeatGrid>{};
        return fail(reader.error());
    }
    auto samples = (*reader)->readAll();
    if (!samples) return fail(samples.error());
    return analyzeSamples(*samples);
}

}  // namespace BeatDetection

std::optional<double> BeatGrid::nearest(double t, bool bar) const {
    const std::vector<double>& list = bar ? bars : beats;
    if (list.empty()) return std::nullopt;
    const auto after = std::lower_bound(list.begin(), list.end(), t);
    if (after == list.begin()) return *after;
    if (after == list.end()) return list.back();
    const double before = *(after - 1);
    return t - before <= *after - t ? before : *after;
}

BeatGrid BeatGrid::shifted(double seconds) const {
    BeatGrid g = *this;
    for (double& t : g.beats) t += seconds;
    for (double& t : g.bars) t += seconds;
    for (double& t : g.drops) t += seconds;
    for (auto& [a, b] : g.quiet) a += seconds, b += seconds;
    return g;
}

nlohmann::json BeatGrid::toJson() const {
    nlohmann::json quietJson = nlohmann::json::array();
    for (const auto& [a, b] : quiet) quietJson.push_back({a, b});
    return {{"bpm", bpm}, {"beats", beats}, {"bars", bars}, {"energy", energy}, {"drops", drops}, {"quiet", quietJson}};
}

std::optional<BeatGrid> BeatGrid::fromJson(const nlohmann::json& json) {
    if (!json.is_object() || !json.contains("bpm") || !json.contains("beats") || !json.contains("bars"))
        return std::nullopt;
    try {
        BeatGrid g;
        g.bpm = json.at("bpm").get<double>();
        g.beats = json.at("beats").get<std::vector<double>>();
        g.bars = json.at("bars").get<std::vector<double>>();
        if (json.contains("energy")) g.energy = json.at("energy").get<std::vector<int>>();
        if (json.contains("drops")) g.drops = json.at("drops").get<std::vector<double>>();
        if (json.contains("quiet"))
            for (const auto& pair : json.at("quiet")) {
                if (!pair.is_array() || pair.size() != 2) return std::nullopt;
                g.quiet.push_back({pair.at(0).get<double>(), pair.at(1).get<double>()});
            }
        return g;
    } catch (const nlohmann::json::exception&) {
        return std::nullopt;
    }
}

}  // namespace ostrel
