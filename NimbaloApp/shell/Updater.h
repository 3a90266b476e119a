#pragma once
// Update checks. This platform has no update service, so the framework
// behind them is a layer that checks nothing and says so; the rules of when
// checks exist and when they start are kept whole for one that does.
// Interface thread only.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "OstrelKit/platform/Json.h"
#include "OstrelKit/platform/Scheduler.h"

namespace nimbalo {

// The update service as the application uses it.
class UpdateFramework {
public:
    virtual ~UpdateFramework() = default;
    // From here on the service works by itself.
    virtual void startUpdater() = 0;
    virtual void checkForUpdates() = 0;
    virtual bool canCheckForUpdates() const = 0;
};

// The service of this platform: none. Starting it logs why no check runs.
class NoUpdateFramework final : public UpdateFramework {
public:
    explicit NoUpdateFramework(std::function<void(const std::string&)> log = {}) : log_(std::move(log)) {}
    void startUpdater() override;
    void checkForUpdates() override {}
    bool canCheckForUpdates() const override { return false; }

private:
    std::function<void(const std::string&)> log_;
};

namespace UpdateEntries {
// The information entries an update service reads: its feed and its key.
inline constexpr const char* feedAddress = "UpdateFeedAddress";
inline constexpr const char* publicKey = "UpdatePublicKey";
}  // namespace UpdateEntries

class Updater {
public:
    // Whether this run has update checks at all: both information entries
    // present (their values are not looked at), not sandboxed, and no
    // NIMBALO_SHOTS, not even an empty one.
    static bool available(const ostrel::json::Value& info, bool sandboxed, const std::optional<std::string>& shots);

    // `framework`: made only when checks are available; none: no checks this run.
    Updater(ostrel::Scheduler& scheduler, std::unique_ptr<UpdateFramework> framework);
    ~Updater();
    Updater(const Updater&) = delete;
    Updater& operator=(const Updater&) = delete;

    UpdateFramework* framework() const { return framework_.get(); }
    // Starts the service at once when a visible window can be main now,
    // else at the first window that becomes main; once per run.
    void start(bool mainWindowShown);
    // A window became main.
    void windowBecameMain();

    bool started() const { return started_; }
    bool waiting() const { return waiting_; }

private:
    ostrel::Scheduler& scheduler_;
    std::unique_ptr<UpdateFramework> framework_;
    bool started_ = false;
    bool waiting_ = false;
    ostrel::TimerHandle pending_;

    void startNow();
};

}  // namespace nimbalo
