#include "NimbaloApp/editing/PlanOnWorkers.h"

#include <optional>
#include <vector>

#include "NimbaloApp/direction/RenderedProbe.h"
#include "NimbaloApp/editing/Features.h"
#include "NimbaloApp/model/AppModel.h"

namespace nimbalo {

namespace {

std::optional<ostrel::ExportOptions> ownOptions(Features& f) {
    if (!f.model.footage()) return std::nullopt;
    ostrel::ExportOptions options = f.exports.baseOptions();
    options.aspect = f.model.aspect();
    return options;
}

std::vector<ostrel::TrackLane> offLanes(const Features& f) {
    const auto& off = f.model.offLanes();
    return {off.begin(), off.end()};
}

}  // namespace

std::optional<ProjectReview::Probe> ownReviewProbe(Features& f) {
    auto options = ownOptions(f);
    if (!options) return std::nullopt;
    return renderedReviewProbe(*f.model.footage(), std::move(*options), offLanes(f), f.review.deviceTimes());
}

void planOnWorkers(Features& f) {
    f.director.ports.planningProbe = [&f]() -> std::optional<DirectorProbe> {
        auto options = ownOptions(f);
        if (!options) return std::nullopt;
        return renderedProbe(*f.model.footage(), std::move(*options), offLanes(f), f.review.deviceTimes());
    };
    f.review.probe = [&f] { return ownReviewProbe(f); };
    f.polish.ports.trials = [&f]() -> std::optional<Polish::Trials> {
        auto options = ownOptions(f);
        if (!options) return std::nullopt;
        return renderedTrials(*f.model.footage(), std::move(*options), offLanes(f), f.review.deviceTimes());
    };
    f.polish.ports.bareReviewInput = [&f](std::vector<ostrel::OutputAspect>& shapes) {
        return f.review.bareInput(std::nullopt, shapes);
    };
}

}  // namespace nimbalo
