#include "NimbaloApp/direction/TapTargets.h"

#include "OstrelKit/simulator/TapTargets.h"

namespace nimbalo {

std::optional<ostrel::KnownControl> TapTargets::known(ostrel::Point point,
                                                      const std::vector<ostrel::KnownControl>& among) const {
    return ostrel::TapTargets::known(point, among);
}

}  // namespace nimbalo
