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
        {"reduceMotion", reduceMotionWatch != nullptr},
        {"document", document != nullptr},
        {"prompter", prompter != nullptr},
        {"ports.document", this->ports.document != nullptr},
        {"ports.islands", this->ports.islands != nullptr},
        {"ports.tapScan", this->ports.tapScan != nullptr},
        {"exportServices.pasteboard", exportServices.pasteboard != nullptr},
        {"exportServices.notices", exportServices.notices != nullptr},
        {"pictureLooks", bool(pictureLooks)},
        {"pictureTemplates", bool(pictureTemplates)},
        {"pictureWideDevice", bool(pictureWideDevice)},
        {"beeper", beeper != nullptr},
        {"idleDetector", idleDetector != nullptr},
        {"canvasPoints", canvasPoints != nullptr},
        {"audioFiles", audioFiles != nullptr},
        {"privacyScanner", privacyScanner != nullptr},
        {"recordingPorts.offerDeviceTrack", bool(recordingPorts.offerDeviceTrack)},
        {"recordingPorts.touches", recordingPorts.touches != nullptr},
        {"recordingPorts.activities", recordingPorts.activities != nullptr},
        {"recordingPorts.blanks", recordingPorts.blanks != nullptr},
        {"recordingPorts.director", recordingPorts.director != nullptr},
        {"recordingPorts.recorders", recordingPorts.recorders != nullptr},
        {"recordingPorts.openScreenRecordingSettings", bool(recordingPorts.openScreenRecordingSettings)},
    };
    std::vector<std::string> missing;
    for (const auto& [name, set] : ports)
        if (!set) missing.emplace_back(name);
    return missing;
}

}  // namespace nimbalo
