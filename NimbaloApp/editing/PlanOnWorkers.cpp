#include "NimbaloApp/editing/PlanOnWorkers.h"

#include <optional>
#include <vector>

#include "NimbaloApp/direction/RenderedProbe.h"
#include "NimbaloApp/editing/Features.h"
#include "NimbaloApp/model/AppModel.h"

namespace nimbalo {

void planOnWorkers(Features& f) {
    f.director.ports.planningProbe = [&f]() -> std::optional<DirectorProbe> {
        const auto& footage = f.model.footage();
        if (!footage) return std::nullopt;
        ostrel::ExportOptions options = f.exports.baseOptions();
        options.aspect = f.model.aspect();
        const auto& off = f.model.offLanes();
        return renderedProbe(*footage, std::move(options), std::vector<ostrel::TrackLane>(off.begin(), off.end()),
                             f.review.deviceTimes());
    };
}

}  // namespace nimbalo
