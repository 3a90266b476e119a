#include "NimbaloApp/model/AppModel.h"

#include "NimbaloApp/model/AgentStepState.h"

#include <QLoggingCategory>
#include <QUuid>
#include <cstdlib>

#include "NimbaloApp/model/AppWide.h"
#include "NimbaloApp/model/Defaults.h"
#include "NimbaloApp/model/FileAccess.h"
#include "NimbaloApp/model/HistoryMoves.h"
#include "OstrelKit/platform/AppFolders.h"
#include "OstrelKit/records/MotionPresetInfo.h"

Q_LOGGING_CATEGORY(documentLog, "com.quillane.kestrune.document")

namespace nimbalo {

namespace {

std::string newAgentID() {
    return QUuid::createUuid().toString(QUuid::WithoutBraces).left(6).toLower().toStdString();
}

ostrel::Style initialStyle() {
    ostrel::Style s = ostrel::defaultStyle();
    s.deviceScale = 0.9f;
    s.bgParallax = 0.6f;
    s.deviceLogo = !FileAccess::sandboxed();
    return s;
}

}  // namespace

AppModel::AppModel(Services services)
    : faces_(std::move(services.preview)),
      window_([this] { return settingsStore(); }),
      scheduler_(services.scheduler ? services.scheduler : &QtScheduler::shared()),
      workers_(services.workers ? services.workers : &ostrel::Workers::shared()),
      appWide_(services.appWide),
      agentID_(newAgentID()),
      defaults_(services.defaults) {
    style_.setValue(initialStyle());
    // Written without its hook: the preview would keep its own default look
    // and show a device of another size than the export draws.
    faces_.push->setStyle(style());
    window_.readPreferences(services.defaults);
    faces_.push->setErrorDescriber([](std::exception_ptr e) { return AppModel::friendly(e); });
    watchReduceMotion(services.reduceMotion);
    // The window's delayed blocks go with its tasks.
    tasks_.token().onCancel([this] {
        for (const auto& b : laterBlocks_) b.handle.cancel();
        laterBlocks_.clear();
    });
    // The history starts on a later turn, once the owner has finished
    // setting the model up.
    later(0, [this] { startUndo(); });
}

AppModel::~AppModel() {
    tasks_.cancel();
    forgetAgentStepState(*this);
    HistoryMoves::forget(*this);
    reduceMotionWatch_.reset();
    faces_.watch->setTimingObserver({});
}

void AppModel::fieldWritten(ModelField field, const void* before) {
    runHook(field, before);
    for (const auto& listener : fieldListeners_) listener(field, before);
}

void AppModel::onTearDown(std::function<void()> step) { tearDownSteps_.push_back(std::move(step)); }

void AppModel::onFieldWritten(FieldListener listener) { fieldListeners_.push_back(std::move(listener)); }

void AppModel::onClearSelections(std::function<void()> step) { clearSteps_.push_back(std::move(step)); }

void AppModel::forgetHooks() {
    tearDownSteps_.clear();
    cancelSteps_.clear();
    clearSteps_.clear();
    HistoryMoves::forget(*this);
    fieldListeners_.clear();
    settingsFallback_ = nullptr;
}

void AppModel::watchReduceMotion(ReduceMotion* source) {
    reduceMotionWatch_.reset();
    if (!source) return;
    faces_.push->setReduceMotion(source->enabled());
    // The watch lasts as long as the model holds its token.
    reduceMotionWatch_ = source->watch([this, source] { faces_.push->setReduceMotion(source->enabled()); });
}

bool AppModel::harness() {
    static const bool value = qEnvironmentVariableIsSet("NIMBALO_SHOTS");
    return value;
}

std::string AppModel::fileName() const {
    OptionalPath url = projectURL();
    if (!url && footage()) url = footage()->first();
    // Not the application object's name: left unset, that is the executable's.
    if (!url) return "Trevanta";
    // A package folder may be named with a closing slash.
    const Path named = url->has_filename() ? *url : url->parent_path();
    return named.stem().string();
}

void AppModel::tearDown() {
    qCInfo(documentLog, "tear down %s", fileName().c_str());
    cancelActivity();
    for (const auto& step : tearDownSteps_) step();
    faces_.transport->pause();
    reduceMotionWatch_.reset();
    tasks_.cancel();
}

TaskHandle AppModel::later(double seconds, std::function<void()> block) {
    if (tasks_.isCancelled()) {
        TaskHandle none = TaskHandle::make();
        none.cancel();
        return none;
    }
    // Blocks that ran or were cancelled leave the list as new ones come.
    std::erase_if(laterBlocks_, [](const LaterBlock& b) { return *b.ran || b.handle.isCancelled(); });
    auto ran = std::make_shared<bool>(false);
    const TaskHandle handle = scheduler_->after(seconds, [ran, block = std::move(block)] {
        *ran = true;
        block();
    });
    laterBlocks_.push_back({handle, ran});
    return handle;
}

void AppModel::cancelActivity() {
    for (const auto& step : cancelSteps_) step();
    setActivity(std::nullopt);
    setTranscribingCaptions(false);
}

void AppModel::onCancelActivity(std::function<void()> step) { cancelSteps_.push_back(std::move(step)); }

void AppModel::clearSelections() {
    setSelectedClip(std::nullopt);
    window().setSelectedKeyframe(std::nullopt);
    window().setEditingTitle(std::nullopt);
    window().setDrawingZoom(false);
    window().setDrawingCensor(false);
    for (const auto& step : clearSteps_) step();
}

void AppModel::addAutoStep(AutoStep step) {
    autoSteps_.push_back(std::move(step));
    if (autoSteps_.size() > kMaxHistory)
        autoSteps_.erase(autoSteps_.begin(), autoSteps_.begin() + std::ptrdiff_t(autoSteps_.size() - kMaxHistory));
}

void AppModel::noteRecent(const Path& url) {
    if (!appWide_ || harness()) return;
    // The application's own files (samples, templates) are not the user's.
    if (const auto resources = ostrel::AppFolders::resources()) {
        const auto rel = url.lexically_normal().lexically_relative(resources->lexically_normal());
        if (!rel.empty() && *rel.begin() != "..") return;
    }
    appWide_->noteRecent(url);
}

}  // namespace nimbalo
