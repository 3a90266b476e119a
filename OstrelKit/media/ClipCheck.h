#pragma once
// The facts of a candidate clip, read before it joins the footage, and the
// check that it has the first clip's shape: all clips share one device
// screen and one orientation.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "OstrelKit/platform/Result.h"
#include "OstrelKit/media/ExportError.h"
#include "OstrelKit/media/Footage.h"

namespace ostrel::ClipCheck {

struct Info {
    double duration = 0;
    float displayAspect = 0;    // width / height as shown, after the movie's turn
    uint32_t quarterTurns = 0;  // the movie's turn, 0 to 3
    std::string deviceName;     // coarse shape, e.g. "phone, portrait"
    bool isStill = false;       // the file is a picture

    bool operator==(const Info&) const = default;
};

struct Problem {
    enum class Kind : uint8_t { differentShape, notAVideo };

    Kind kind = Kind::notAVideo;
    std::string first;    // differentShape: the first clip's description
    std::string refused;  // differentShape: the refused clip's description

    static Problem differentShape(std::string first, std::string refused) {
        return {Kind::differentShape, std::move(first), std::move(refused)};
    }
    static Problem notAVideo() { return {Kind::notAVideo, {}, {}}; }

    // The sentence the user sees.
    std::string description() const;

    bool operator==(const Problem&) const = default;
};

// Reading a clip's facts fails with a Problem, or with the reader's own
// error when the file cannot be opened as a movie at all.
struct InfoError {
    std::variant<Problem, ExportError> error;

    std::string description() const;
    bool operator==(const InfoError&) const = default;
};

// Facts of a file: a picture (by its extension) counts 3 s, its pixel
// aspect and no turn; a movie gives those of its first video track. A
// picture that cannot be read, or a movie without video, is `notAVideo`.
// Blocks; call it off the interface thread.
Result<Info, InfoError> info(const std::filesystem::path& file);

// Passes when the aspects differ by less than 2 % of the first clip's and
// the turns agree (a still agrees with any turn); else `differentShape`.
Status<Problem> check(const Info& candidate, const Info& first);

// Reads the facts of one file; `info` unless a caller puts another in.
using InfoReader = std::function<Result<Info, InfoError>(const std::filesystem::path&)>;

// The files, in order, as footage clips (their `info` duration, from 0),
// when each has the reference clip's shape. Fails with the first error met:
// the reference's reading error (also for no files), a file's reading error,
// or `differentShape` for the first file of another shape; no clips then,
// and files after that one are not read. Reads one file after another and
// blocks while it does: call it off the interface thread.
Result<std::vector<FootageClip>, InfoError> checkedClips(const std::vector<std::filesystem::path>& files,
                                                         const std::filesystem::path& reference,
                                                         const InfoReader& read = info);

// What the alert about files that could not be used says.
struct Alert {
    std::string message;
    std::string informative;
    bool operator==(const Alert&) const = default;
};

// The alert for `count` refused files: a shape or kind problem explains
// itself; a reading error is told in the user's words by `friendly`.
Alert clipProblemAlert(const InfoError& error, size_t count,
                       const std::function<std::string(const ExportError&)>& friendly);

// "phone" or "tablet", then ", ", then "portrait" or "landscape".
std::string describe(float aspect);

}  // namespace ostrel::ClipCheck
