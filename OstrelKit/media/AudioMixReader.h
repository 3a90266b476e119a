#pragma once
// Plays an AudioMix: every track's pieces decoded, each scaled by its volume
// over time, summed into one interleaved stream. Owned and used by one thread
// at a time.
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "OstrelKit/media/AudioReader.h"
#include "OstrelKit/timeline/AudioMix.h"

namespace ostrel {

// Appends float samples as 16-bit ones: levels beyond full scale are held at
// full scale, NaN is silence.
void appendPcm16(std::span<const float> samples, std::vector<int16_t>& out);

class AudioMixReader {
public:
    AudioMixReader(AudioMix mix, int rate, int channels);
    ~AudioMixReader();

    int rate() const { return rate_; }
    int channels() const { return channels_; }

    // Appends up to `frames` mixed frames as 16-bit samples; sums beyond full
    // scale are held at full scale. 0 at the end. Files that cannot be read
    // fail with their reader's error.
    Result<size_t, ExportError> read(std::vector<int16_t>& out, size_t frames);
    // The same as floats, not limited.
    Result<size_t, ExportError> read(std::vector<float>& out, size_t frames);

private:
    struct TrackState;
    Result<Ok, ExportError> mixTrack(TrackState& track, int64_t from, size_t frames);

    AudioMix mix_;
    int rate_;
    int channels_;
    int64_t total_ = 0;
    int64_t position_ = 0;
    std::vector<std::unique_ptr<TrackState>> tracks_;
    std::vector<float> sum_, scratch_;
};

}  // namespace ostrel
