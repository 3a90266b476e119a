#include "NimbaloApp/editing/timing/PausesAndBeats.h"

#include "NimbaloApp/model/AppModel.h"

namespace nimbalo {

PausesAndBeats::PausesAndBeats(AppModel& model) : model_(model) {}

void PausesAndBeats::missingPorts(std::vector<std::string>& out) const {
    if (!idleDetector_) out.emplace_back("idleDetector");
}

double PausesAndBeats::clipLength(const ostrel::AudioClip& clip) const {
    return lent_.clipLength ? lent_.clipLength(clip) : 0;
}

}  // namespace nimbalo
