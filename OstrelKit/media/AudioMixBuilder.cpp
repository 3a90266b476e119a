#include "OstrelKit/media/AudioMixBuilder.h"

#include <algorithm>
#include <cmath>

#include "OstrelKit/media/AudioMixReader.h"
#include "OstrelKit/media/MovieFacts.h"

namespace ostrel::AudioMixBuilder {

namespace {

constexpr double kLate = 0.01;        // a clip must begin this long before the end
constexpr double kShortest = 0.05;    // the least of a file worth laying
constexpr double kStep = 0.1;         // volume envelope and loudness resolution
constexpr int kLoudnessRate = 16000;
constexpr float kLoud = 0.02f;

// Lengths and offsets from outside: not finite or negative counts as 0.
double nonNegative(double v) { return std::isfinite(v) ? std::max(v, 0.0) : 0.0; }
double finiteOr0(double v) { return std::isfinite(v) ? v : 0.0; }

struct Envelope {
    float volume = 0;
    double fadeIn = 0, fadeOut = 0;
    double begin = 0, end = 0;
    double lead = 0;
    const std::vector<bool>* loud = nullptr;

    float at(double t) const {
        if (t < begin - 1e-6 || t > end + 1e-6) return 0;
        float g = volume;
        if (fadeIn > 0) g *= float(std::min((t - begin) / fadeIn, 1.0));
        if (fadeOut > 0) g *= float(std::clamp((end - t) / fadeOut, 0.0, 1.0));
        if (loud && !loud->empty()) g *= 1.0f - 0.7f * duckAmount(*loud, lead, t);
        return std::max(g, 0.0f);
    }
};

MixInput envelopeInput(const Envelope& e, bool spectral) {
    MixInput in;
    in.spectralPitch = spectral;
    in.volume = e.at(e.begin);
    in.volumeAt = e.begin;
    if (e.begin < e.end) {
        float previous = *in.volume;
        for (double r = e.begin; r < e.end; r += kStep) {
            const double next = std::min(r + kStep, e.end);
            const float g = e.at(next);
            in.ramps.push_back({r, next, previous, g});
            previous = g;
        }
    }
    return in;
}

// The pieces of one clip from `insertion` to at most `end`.
std::vector<AudioPiece> clipPieces(const AudioClip& clip, double fileDuration, double sourceStart, double rate,
                                   double insertion, double end) {
    std::vector<AudioPiece> pieces;
    double cursor = insertion, source = sourceStart;
    if (!(insertion < end - kLate)) return pieces;
    do {
        const double left = fileDuration - source;
        if (left <= kShortest) break;
        const double piece = std::min(end - cursor, left / rate);
        pieces.push_back({clip.url, source, cursor, piece, rate});
        cursor += piece;
        source = clip.loop ? sourceStart : fileDuration;
    } while (cursor < end - kLate);
    return pieces;
}

}  // namespace

float duckAmount(const std::vector<bool>& loud, double lead, double t) {
    double w = 0;
    for (int i = 0; i <= 10; ++i) {
        const double o = -0.5 + 0.1 * i;
        const double index = std::round((t - lead + o) / kStep);  // halves away from zero
        if (!(index >= 0 && index < double(loud.size()))) continue;
        if (loud[size_t(index)]) w = std::max(w, 1 - 2 * std::fabs(o));
    }
    const double x = std::min(1.6 * w, 1.0);
    return float(x * x * (3 - 2 * x));
}

std::vector<AudioPiece> recordingPieces(const JoinedAsset& recording, double start, double seconds, double at) {
    std::vector<AudioPiece> pieces;
    const double from = finiteOr0(start), to = from + nonNegative(seconds);
    for (const SoundPiece& s : recording.sound) {
        const double a = std::max(s.at, from), b = std::min(s.at + s.length, to);
        if (!(b > a)) continue;
        pieces.push_back({s.file, s.sourceIn + (a - s.at), at + (a - from), b - a, 1});
    }
    return pieces;
}

Result<std::vector<bool>, ExportError> loudness(const JoinedAsset& recording, double start, double seconds) {
    std::vector<bool> flags;
    if (!recording.hasSound()) return flags;
    AudioMix mix;
    mix.tracks.push_back({recordingPieces(recording, start, seconds, 0), std::nullopt});
    AudioMixReader reader(std::move(mix), kLoudnessRate, 1);
    constexpr size_t window = kLoudnessRate / 10;
    std::vector<float> samples;
    double sum = 0;
    size_t filled = 0;
    while (true) {
        samples.clear();
        auto n = reader.read(samples, 8192);
        if (!n) return fail(n.error());
        if (*n == 0) break;
        for (float s : samples) {
            sum += double(s * s);
            if (++filled == window) {
                flags.push_back(std::sqrt(sum / double(window)) > kLoud);
                sum = 0;
                filled = 0;
            }
        }
    }
    return flags;
}

Result<std::optional<AudioMix>, ExportError> build(const Request& request) {
    const double lead = nonNegative(request.lead), tail = nonNegative(request.tail);
    const double start = finiteOr0(request.start), seconds = nonNegative(request.seconds);
    const double total = lead + seconds + tail;
    const AudioSettings& settings = request.settings;
    AudioMix mix;

    const JoinedAsset* recording = request.recording && request.recording->hasSound() ? request.recording : nullptr;
    const bool duckingSource = recording && settings.recordingVolume > 0;
    if (recording && request.includeRecording && settings.recordingVolume > 0) {
        AudioTrack track{recordingPieces(*recording, start, seconds, lead), MixInput{}};
        track.input->volume = settings.recordingVolume;
        track.input->volumeAt = 0;
        mix.hasRecordingAudio = !track.pieces.empty();
        if (mix.hasRecordingAudio) mix.tracks.push_back(std::move(track));
    }

    std::optional<std::vector<bool>> loud;
    for (const AudioClip& clip : settings.allClips()) {
        auto facts = MovieFacts::load(clip.url);
        if (!facts) return fail(facts.error());
        if (!facts->hasSound) continue;
        AudioTrack& track = mix.tracks.emplace_back();
        const double fileDuration = nonNegative(facts->duration);
        const bool underIntro = clip.start <= 0.01 && clip.lane == AudioLane::music && lead > 0;
        const double insertion = underIntro ? 0 : std::fmax(clip.start, 0) + lead;
        if (!(insertion < total - kLate)) continue;
        const double sourceStart = std::min(std::fmax(clip.sourceIn, 0), std::max(fileDuration - kShortest, 0.0));
        const double rate = clip.rate();
        const double natural = clip.loop ? total - insertion : (fileDuration - sourceStart) / rate;
        const bool timed = clip.duration && std::isfinite(*clip.duration);
        const double length = timed ? *clip.duration + (underIntro ? lead : 0) : natural;
        const double end = std::min(insertion + std::max(length, kShortest), total);

        track.pieces = clipPieces(clip, fileDuration, sourceStart, rate, insertion, end);
        const double soundEnd = track.pieces.empty() ? insertion : track.pieces.back().end();

        if (clip.duck && duckingSource && !loud) {
            auto measured = loudness(*recording, start, seconds);
            if (!measured) return fail(measured.error());
            loud = std::move(*measured);
        }
        Envelope e;
        e.volume = std::fmax(clip.volume, 0.0f);  // a negative gain would invert the sound
        e.fadeIn = clip.fadeIn;
        e.fadeOut = clip.fadeOut;
        e.begin = insertion;
        e.end = soundEnd;
        e.lead = lead;
        e.loud = clip.duck && duckingSource ? &*loud : nullptr;
        track.input = envelopeInput(e, std::fabs(rate - 1) > 0.001);
        mix.hasMusic = true;
    }

    const bool any = std::any_of(mix.tracks.begin(), mix.tracks.end(), [](const AudioTrack& t) { return t.input.has_value(); });
    if (!any) return std::optional<AudioMix>{};
    return std::optional<AudioMix>{std::move(mix)};
}

}  // namespace ostrel::AudioMixBuilder
