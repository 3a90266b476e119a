#include "NimbaloApp/documents/WindowParts.h"

#include "NimbaloApp/editing/PlanOnWorkers.h"
#include "NimbaloApp/inspector/FontMenu.h"
#include "NimbaloApp/presets/PresetActions.h"

namespace nimbalo {

std::vector<Look> savedLooks(const AppWide& app) {
    std::vector<Look> looks;
    for (const auto& saved : app.presets().looks) looks.push_back(lookOf(saved));
    return looks;
}

std::shared_ptr<Features> makeWindowModel(const WindowParts& parts) {
    auto model = std::make_shared<AppModel>(AppModel::Services{parts.makePreview(), parts.scheduler, parts.defaults,
                                                               parts.appWide, parts.ui.reduceMotion, parts.workers});
    AppModel& m = *model;
    m.setPrompter(parts.ui.prompter);
    m.setBeeper(parts.ui.beeper);

    auto features = makeFeatures(std::move(model));
    // An agent's title takes the fonts the window's font menu offers.
    features->items.ports = {parts.canvasPoints, parts.audioFiles, &FontMenu::installedFamilies};
    features->pictures.ports = {parts.makeThumbnailRenderer, parts.pictureLooks, parts.pictureTemplates,
                                parts.pictureWideDevice};
    // The application's pool is joined only at the process's exit, after the
    // GPU driver's own exit handlers ran: a picture still rendering there
    // crashes inside the driver. A window given no workers renders its
    // pictures on threads it joins when it goes.
    features->pictures.ports.ownThreads = !parts.workers;
    if (!parts.pictureWideDevice)
        features->pictures.ports.pictureWideDevice = [&styles = features->styles] { return styles.deviceIsWide(); };
    features->timing.setIdleDetector(parts.idleDetector);
    features->styles.ports.clipboard = parts.ui.styleClipboard;
    if (AppWide* app = parts.appWide)
        features->styles.ports.brandKit = [app] { return app->presets().brand.value_or(ostrel::BrandKit()); };
    features->scans.ports() = {parts.islands, parts.tapScan ? parts.tapScan : &Scans::touchTapScan(),
                               parts.privacyScanner};
    features->director.ports.targets = parts.tapTargets;
    features->director.ports.outcomes = parts.tapOutcomes;
    if (parts.planOnWorkers) planOnWorkers(*features);
    features->recording.ports() = parts.recording;
    // The first pass asks the suggestions' director, which hands what it does
    // not do itself to the window's own.
    features->suggestions.director().directing =
        parts.recording.director ? parts.recording.director : &features->director.port();
    features->styles.ports.director = &features->director.templatePort();
    features->recording.ports().director = &features->suggestions.director();
    if (!parts.recording.offerDeviceTrack) features->multiDevice.offerInto(features->recording.ports());
    if (AppWide* app = parts.appWide) {
        features->inspection.savedLooks = [app] { return savedLooks(*app); };
    }
    ExportServices& exports = features->exports.services();
    exports.runner = parts.exportRunner;
    exports.pasteboard = parts.ui.pasteboard;
    exports.notices = parts.ui.notices;
    exports.settings = parts.defaults;
    exports.clock = parts.exportClock;
    // The export choices of the last export come back in every new window.
    features->exports.loadExportSettings();
    return features;
}

void wireDocuments(DocumentServices& services, std::shared_ptr<const WindowParts> parts) {
    services.prompter = parts->ui.prompter;
    services.scheduler = parts->scheduler;
    services.makeModel = [parts] { return makeWindowModel(*parts); };
}

}  // namespace nimbalo
