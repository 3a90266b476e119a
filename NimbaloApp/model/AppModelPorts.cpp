// Which of the ports the editor wires are still unset. Ports with a fallback
// of their own (scheduler, workers, export runner and clock, clip reader,
// thumbnail renderer, wall clock, movies folder) are not listed: unset, they
// still work.
#include "NimbaloApp/model/AppModel.h"

namespace nimbalo {

std::vector<std::string> AppModel::missingPorts() const {
    const std::pair<const char*, bool> ports[] = {
        {"appWide", appWide_ != nullptr},
        {"defaults", defaults_ != nullptr},
        {"reduceMotion", reduceMotionWatch_ != nullptr},
        {"document", document_ != nullptr},
        {"prompter", prompter_ != nullptr},
        {"beeper", beeper_ != nullptr},
    };
    std::vector<std::string> missing;
    for (const auto& [name, set] : ports)
        if (!set) missing.emplace_back(name);
    return missing;
}

}  // namespace nimbalo
