#include "OstrelKit/media/AudioMixReader.h"

#include <algorithm>
#include <cmath>

namespace ostrel {

namespace {
constexpr size_t kGainStep = 32;  // frames that share one volume value
}

struct AudioMixReader::TrackState {
    const AudioTrack* track = nullptr;
    size_t piece = 0;
    std::unique_ptr<AudioReader> reader;  // of `piece`, opened when reached
    int64_t readerAt = 0;                 // output frame the reader hands out next
};

void appendPcm16(std::span<const float> samples, std::vector<int16_t>& out) {
    out.reserve(out.size() + samples.size());
    for (float s : samples) {
        // NaN and sums past full scale end at the limits, never wrapped.
        const float scaled = std::isnan(s) ? 0.0f : s * 32768.0f;
        out.push_back(int16_t(std::clamp(std::lround(std::clamp(scaled, -32768.0f, 32767.0f)), -32768L, 32767L)));
    }
}

AudioMixReader::AudioMixReader(AudioMix mix, int rate, int channels)
    : mix_(std::move(mix)), rate_(std::max(rate, 1)), channels_(std::clamp(channels, 1, 8)) {
    total_ = std::llround(mix_.duration() * rate_);
    for (const AudioTrack& t : mix_.tracks) {
        auto state = std::make_unique<TrackState>();
        state->track = &t;
        tracks_.push_back(std::move(state));
    }
}

AudioMixReader::~AudioMixReader() = default;

Result<size_t, ExportError> AudioMixReader::read(std::vector<float>& out, size_t frames) {
    const size_t n = size_t(std::clamp<int64_t>(total_ - position_, 0, int64_t(frames)));
    if (n == 0) return size_t(0);
    const size_t ch = size_t(channels_);
    sum_.assign(n * ch, 0.0f);
    for (auto& t : tracks_)
        if (auto ok = mixTrack(*t, position_, n); !ok) return fail(ok.error());
    out.insert(out.end(), sum_.begin(), sum_.end());
    position_ += int64_t(n);
    return n;
}

Result<size_t, ExportError> AudioMixReader::read(std::vector<int16_t>& out, size_t frames) {
    std::vector<float> mixed;
    auto n = read(mixed, frames);
    if (!n) return fail(n.error());
    appendPcm16(mixed, out);
    return n;
}

Result<Ok, ExportError> AudioMixReader::mixTrack(TrackState& state, int64_t from, size_t frames) {
    const AudioTrack& track = *state.track;
    const size_t ch = size_t(channels_);
    const int64_t to = from + int64_t(frames);
    while (state.piece < track.pieces.size()) {
        const AudioPiece& piece = track.pieces[state.piece];
        const int64_t pieceStart = std::llround(piece.at * rate_);
        const int64_t pieceEnd = std::llround(piece.end() * rate_);
        if (pieceEnd <= from) {  // passed: on to the next
            state.reader.reset();
            ++state.piece;
            continue;
        }
        if (pieceStart >= to) break;
        const int64_t a = std::max(pieceStart, from), b = std::min(pieceEnd, to);
        if (piece.file) {
            if (!state.reader) {
                AudioReader::Request request;
                request.rate = rate_;
                request.channels = channels_;
                request.speed = piece.rate;
                // Starting inside the piece: skip what lies before.
                request.from = piece.sourceIn + double(a - pieceStart) / rate_ * piece.rate;
                request.length = double(pieceEnd - a) / rate_ * piece.rate;
                auto opened = AudioReader::open(*piece.file, request);
                if (!opened) return fail(opened.error());
                state.reader = std::move(*opened);
                state.readerAt = a;
            }
            scratch_.clear();
            const size_t want = size_t(b - a);
            auto got = state.reader->read(scratch_, want);
            if (!got) return fail(got.error());
            scratch_.resize(want * ch, 0.0f);  // a file shorter than its piece ends in silence
            state.readerAt = b;
            for (size_t i = 0; i < want; i += kGainStep) {
                const size_t end = std::min(want, i + kGainStep);
                const float g = track.input ? track.input->gainAt(double(a + int64_t(i)) / rate_) : 1.0f;
                float* dst = sum_.data() + size_t(a - from + int64_t(i)) * ch;
                const float* src = scratch_.data() + i * ch;
                for (size_t k = 0; k < (end - i) * ch; ++k) dst[k] += src[k] * g;
            }
        }
        if (pieceEnd > to) break;  // the piece goes on in the next block
        state.reader.reset();
        ++state.piece;
    }
    return Ok{};
}

}  // namespace ostrel
