#pragma once
// The recording as one source with one clock: the clips of the footage laid
// end to end, their pictures and their sound. It is only a description; a
// JoinedFrameSource decodes its frames and the exporter mixes its sound.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

#include "OstrelKit/media/VideoInfo.h"
#include "OstrelKit/timeline/Composition.h"

namespace ostrel {

// A stretch of the joined video: a range of one file, or a picture held.
struct JoinedPiece {
    std::filesystem::path file;
    bool still = false;   // a picture, shown turned by the asset's stillTurns
    double at = 0;        // where it begins in joined source time
    double sourceIn = 0;  // where in the file it begins
    double length = 0;

    bool operator==(const JoinedPiece&) const = default;
};

// A stretch of the joined sound: a range of a file's first sound track, or
// silence.
struct SoundPiece {
    std::optional<std::filesystem::path> file;  // none: silence
    double at = 0;
    double sourceIn = 0;
    double length = 0;

    bool operator==(const SoundPiece&) const = default;
};

struct JoinedAsset {
    std::vector<JoinedPiece> video;  // in time order, end to end
    std::vector<SoundPiece> sound;   // empty: the asset has no sound track
    // The one transform of the video, taken from the reference clip; pictures
    // are turned counter-clockwise by its quarter turns so that it shows them
    // upright too.
    DisplayMatrix transform = kIdentityMatrix;
    uint32_t stillTurns = 0;
    NaturalSize size;        // stored size of the video
    double frameRate = 0;    // nominal; 0 when unknown
    double rangeStart = 0;   // the video's time range
    double rangeEnd = 0;

    bool operator==(const JoinedAsset&) const = default;

    bool hasSound() const { return !sound.empty(); }
    double duration() const { return rangeEnd - rangeStart; }
    VideoInfo videoInfo() const { return VideoInfo::make(size, transform, duration()); }
    // What the edit list's composition plan needs to know of it.
    CompositionSource compositionSource() const { return {frameRate, rangeStart, rangeEnd, hasSound()}; }
};

}  // namespace ostrel
