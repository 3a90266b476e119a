#pragma once
// What the application does between its launch and its first window: the
// one file the command line opens, files another launch hands over, the
// once-only start-up (the offer of changes an earlier run kept, then a
// command-line file or the welcome window)
// and a reopen with nothing on screen.
// Interface thread only; every delay goes through the injected scheduler.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "OstrelKit/platform/Scheduler.h"

namespace nimbalo {

// The argument to open: the first that does not begin with "-" and does not
// directly follow one that does (that one is the option's value).
std::optional<std::string> launchPath(const std::vector<std::string>& arguments);

// What the start-up drives. Every entry is required unless said otherwise.
struct AppStartPorts {
    using Path = std::filesystem::path;
    ostrel::Scheduler* scheduler = nullptr;
    bool harness = false;                 // a scripted run
    std::vector<std::string> arguments;   // the command line without the program
    Path currentFolder;                   // relative launch paths resolve here
    std::function<void(const Path&)> openFile;
    std::function<void()> ensureWindow;
    // Whether changes an earlier run kept wait to be offered.
    std::function<bool()> recoveryExists;
    // The offer of those changes, asked before any window is made for them
    // (one is made for changes brought back); it calls `ended` each time its
    // questions have all ended. None when it cannot be made.
    using RecoveryOffer = std::function<void(std::function<void()> ended)>;
    std::function<RecoveryOffer()> recoveryOffer;
    std::function<void()> showWelcome;
    std::function<void()> startUpdates;   // optional
    std::function<bool()> hasVisibleWindow;
    std::function<bool()> hasProjects;
    std::function<void(const std::string&)> log;  // optional
};

class AppStart {
public:
    static constexpr double kStartUpDelay = 1.0;

    explicit AppStart(AppStartPorts ports);
    AppStart(const AppStart&) = delete;
    AppStart& operator=(const AppStart&) = delete;
    ~AppStart();

    // Launching has finished: update checks now, the start-up a second later.
    void launched();
    // Runs at most once: whichever of the delayed call or a request comes first.
    void startUp();
    // Files handed over (another launch's): opened one by one on the next
    // turn, or once the recovery questions have ended.
    void filesHandedOver(std::vector<std::filesystem::path> files);
    // A launch with nothing to hand over. False: the welcome window was shown
    // and nothing more is to be done; true: bring the existing windows forward.
    bool reopen();

    bool startedUp() const { return startedUp_; }

private:
    AppStartPorts ports_;
    bool startedUp_ = false;
    bool openedFiles_ = false;
    // While the recovery question is up, the files to open once it ends.
    bool asking_ = false;
    std::vector<std::filesystem::path> afterAsking_;
    std::vector<ostrel::TimerHandle> pending_;

    void later(double seconds, std::function<void()> block);
    void recoveryEnded();
};

}  // namespace nimbalo
