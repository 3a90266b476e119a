#pragma once
// The sound of a video as a description: tracks of file ranges laid on the
// output timeline, each with its volume over time. AudioMixBuilder makes it,
// AudioMixReader plays it, AudioWriter encodes it.
#include <filesystem>
#include <optional>
#include <vector>

namespace ostrel {

// A range of a file's first sound track laid at an output time; no file is
// silence. The file plays `rate` times faster, so `length` output seconds
// take rate x length seconds of the file from `sourceIn`.
struct AudioPiece {
    std::optional<std::filesystem::path> file;
    double sourceIn = 0;
    double at = 0;
    double length = 0;
    double rate = 1;

    double end() const { return at + length; }
    bool operator==(const AudioPiece&) const = default;
};

// A linear change of volume between two output times.
struct VolumeRamp {
    double start = 0;
    double end = 0;
    float from = 1;
    float to = 1;
    bool operator==(const VolumeRamp&) const = default;
};

// A track's volume over time: 1 until the first setting, then each setting
// or ramp holds until the next; the value at the end of a ramp stays.
struct MixInput {
    std::optional<float> volume;  // set at `volumeAt`
    double volumeAt = 0;
    std::vector<VolumeRamp> ramps;  // in time order, after volumeAt
    bool spectralPitch = false;     // played at another speed, pitch kept

    float gainAt(double t) const;
    bool operator==(const MixInput&) const = default;
};

struct AudioTrack {
    std::vector<AudioPiece> pieces;  // in time order, not overlapping
    std::optional<MixInput> input;   // none: volume 1 throughout

    double end() const { return pieces.empty() ? 0 : pieces.back().end(); }
    bool operator==(const AudioTrack&) const = default;
};

struct AudioMix {
    std::vector<AudioTrack> tracks;  // the recording's first when laid, then the clips'
    bool hasRecordingAudio = false;
    bool hasMusic = false;

    // Where the last track ends: the length of the mixed sound.
    double duration() const;
    bool operator==(const AudioMix&) const = default;
};

}  // namespace ostrel
