#pragma once
// Lays the sound of a project on the output timeline of a video: the lead
// (under the intro card), the recording part, the tail (under the outro
// card). The recording's own sound and every audio clip get a track, with
// trimming, looping, speed, fades and ducking where the recording is loud.
// Every call blocks while it reads files; call it off the interface thread.
#include <optional>
#include <vector>

#include "OstrelKit/media/ExportError.h"
#include "OstrelKit/media/JoinedAsset.h"
#include "OstrelKit/platform/Result.h"
#include "OstrelKit/timeline/AudioMix.h"
#include "OstrelKit/timeline/AudioSettings.h"

namespace ostrel::AudioMixBuilder {

struct Request {
    const JoinedAsset* recording = nullptr;  // none: no recording sound
    double start = 0;                        // where the recording part begins in it
    double seconds = 0;                      // the recording part's length
    AudioSettings settings;
    bool includeRecording = true;
    double lead = 0;
    double tail = 0;
};

// The mix, or none when no track got a volume (nothing to hear). Fails with
// the reader's error when a clip's file cannot be read or the recording
// cannot be measured.
Result<std::optional<AudioMix>, ExportError> build(const Request& request);

// One flag per tenth of a second of the recording from `start` for
// `seconds`: whether its level (RMS at 16 kHz mono) is above 0.02. A last
// partial tenth is dropped; a recording without sound gives none.
Result<std::vector<bool>, ExportError> loudness(const JoinedAsset& recording, double start, double seconds);

// The recording's sound from `start` for `seconds`, laid at output time `at`.
std::vector<AudioPiece> recordingPieces(const JoinedAsset& recording, double start, double seconds, double at);

// How far a clip is ducked at output time t (0 to 1), from the loud flags of
// the recording part that begins at output time `lead`.
float duckAmount(const std::vector<bool>& loud, double lead, double t);

}  // namespace ostrel::AudioMixBuilder
