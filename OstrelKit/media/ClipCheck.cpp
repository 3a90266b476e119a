#include "OstrelKit/media/ClipCheck.h"

#include <algorithm>
#include <cmath>

#include "OstrelKit/media/MediaInput.h"
#include "OstrelKit/media/MovieFacts.h"
#include "OstrelKit/media/StillClip.h"

namespace ostrel::ClipCheck {

std::string Problem::description() const {
    switch (kind) {
    case Kind::differentShape:
        return "This recording is a different shape (" + refused + ") from the first clip (" + first +
               "). Clips in one video need the same device and orientation for now.";
    case Kind::notAVideo: return "That file isn't a screen recording or a screenshot this app can read.";
    }
    return {};
}

std::string InfoError::description() const {
    return std::visit([](const auto& e) { return e.description(); }, error);
}

std::string describe(float aspect) {
    const float longer = std::max(aspect, 1 / aspect);
    return std::string(longer < 1.7f ? "tablet" : "phone") + ", " + (aspect < 1 ? "portrait" : "landscape");
}

Result<Info, InfoError> info(const std::filesystem::path& file) {
    if (MediaInput::isImage(file)) {
        auto picture = MediaInput::loadImage(file);
        if (!picture) return fail(InfoError{Problem::notAVideo()});
        const float aspect = float((*picture)->width()) / float((*picture)->height());
        return Info{StillClip::defaultHold, aspect, 0, describe(aspect), true};
    }
    auto facts = MovieFacts::load(file);
    if (!facts) return fail(InfoError{facts.error()});
    if (!facts->hasVideo) return fail(InfoError{Problem::notAVideo()});
    const VideoInfo& v = facts->info;
    return Info{v.duration, v.displayAspect, v.quarterTurns, describe(v.displayAspect), false};
}

Status<Problem> check(const Info& c, const Info& f) {
    const bool sameAspect = std::fabs(c.displayAspect - f.displayAspect) / f.displayAspect < 0.02f;
    const bool sameTurn = c.isStill || f.isStill || c.quarterTurns == f.quarterTurns;
    if (sameAspect && sameTurn) return Ok{};
    return fail(Problem::differentShape(describe(f.displayAspect), describe(c.displayAspect)));
}

Result<std::vector<FootageClip>, InfoError> checkedClips(const std::vector<std::filesystem::path>& files,
                                                         const std::filesystem::path& reference,
                                                         const InfoReader& read) {
    auto first = read(reference);
    if (!first) return fail(first.error());
    std::vector<FootageClip> clips;
    clips.reserve(files.size());
    for (const auto& file : files) {
        auto candidate = read(file);
        if (!candidate) return fail(candidate.error());
        if (auto shape = check(*candidate, *first); !shape) return fail(InfoError{shape.error()});
        clips.push_back({file, candidate->duration, 0});
    }
    return clips;
}

Alert clipProblemAlert(const InfoError& error, size_t count,
                       const std::function<std::string(const ExportError&)>& friendly) {
    Alert alert;
    alert.message = count == 1 ? "Couldn't use that recording" : "Couldn't use those recordings";
    if (const auto* problem = std::get_if<Problem>(&error.error)) alert.informative = problem->description();
    else alert.informative = friendly(std::get<ExportError>(error.error));
    return alert;
}

}  // namespace ostrel::ClipCheck
