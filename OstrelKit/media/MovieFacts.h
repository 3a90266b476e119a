#pragma once
// What the footage readers learn of a movie file on opening it, without
// decoding a frame.
#include <filesystem>

#include "OstrelKit/media/VideoInfo.h"
#include "OstrelKit/platform/Result.h"
#include "OstrelKit/media/ExportError.h"

namespace ostrel {

struct MovieFacts {
    double duration = 0;  // seconds of the whole file
    bool hasVideo = false;
    bool hasSound = false;
    // Of the first video track, when there is one:
    VideoInfo info;
    NaturalSize size;
    DisplayMatrix transform = kIdentityMatrix;
    double frameRate = 0;   // nominal frames per second; 0 when unknown
    double videoStart = 0;  // where its time range begins

    bool operator==(const MovieFacts&) const = default;

    // Fails with `reader` "cannot open <name>" when the file is no movie.
    static Result<MovieFacts, ExportError> load(const std::filesystem::path& file);
};

}  // namespace ostrel
