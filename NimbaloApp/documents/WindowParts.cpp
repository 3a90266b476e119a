#include "NimbaloApp/documents/WindowParts.h"

namespace nimbalo {

std::shared_ptr<Features> makeWindowModel(const WindowParts& parts) {
    auto model = std::make_shared<AppModel>(AppModel::Services{parts.makePreview(), parts.scheduler, parts.defaults,
                                                               parts.appWide, parts.ui.reduceMotion, parts.workers});
    AppModel& m = *model;
    m.prompter = parts.ui.prompter;
    m.beeper = parts.ui.beeper;

    m.ports.islands = parts.islands;
    m.ports.tapScan = parts.tapScan ? parts.tapScan : &AppModel::touchTapScan();

    m.exportServices.runner = parts.exportRunner;
    m.exportServices.pasteboard = parts.ui.pasteboard;
    m.exportServices.notices = parts.ui.notices;
    m.exportServices.settings = parts.defaults;
    m.exportServices.clock = parts.exportClock;

    m.idleDetector = parts.idleDetector;
    m.canvasPoints = parts.canvasPoints;
    m.audioFiles = parts.audioFiles;
    m.privacyScanner = parts.privacyScanner;
    m.recordingPorts = parts.recording;

    m.makeThumbnailRenderer = parts.makeThumbnailRenderer;
    m.pictureLooks = parts.pictureLooks;
    m.pictureTemplates = parts.pictureTemplates;
    m.pictureWideDevice = parts.pictureWideDevice;
    return makeFeatures(std::move(model));
}

void wireDocuments(DocumentServices& services, std::shared_ptr<const WindowParts> parts) {
    services.prompter = parts->ui.prompter;
    services.scheduler = parts->scheduler;
    services.makeModel = [parts] { return makeWindowModel(*parts); };
}

}  // namespace nimbalo
