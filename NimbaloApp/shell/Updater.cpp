#include "NimbaloApp/shell/Updater.h"

namespace nimbalo {

void NoUpdateFramework::startUpdater() {
    if (log_) log_("update checks: this platform has no update service, so none are made");
}

bool Updater::available(const ostrel::json::Value& info, bool sandboxed, const std::optional<std::string>& shots) {
    if (!info.is_object() || !info.contains(UpdateEntries::feedAddress) || !info.contains(UpdateEntries::publicKey))
        return false;
    return !sandboxed && !shots;
}

Updater::Updater(ostrel::Scheduler& scheduler, std::unique_ptr<UpdateFramework> framework)
    : scheduler_(scheduler), framework_(std::move(framework)) {}

Updater::~Updater() { pending_.cancel(); }

void Updater::start(bool mainWindowShown) {
    if (!framework_ || started_ || waiting_) return;
    if (mainWindowShown) return startNow();
    waiting_ = true;
}

void Updater::windowBecameMain() {
    if (!waiting_) return;
    // Notices already on their way find the wait over and start nothing.
    waiting_ = false;
    pending_ = scheduler_.after(0, [this] { startNow(); });
}

void Updater::startNow() {
    if (started_) return;
    started_ = true;
    framework_->startUpdater();
}

}  // namespace nimbalo
