#include "NimbaloApp/shell/AppStart.h"

#include <system_error>
#include <utility>

namespace nimbalo {

std::optional<std::string> launchPath(const std::vector<std::string>& arguments) {
    bool afterOption = false;
    for (const std::string& a : arguments) {
        const bool option = !a.empty() && a.front() == '-';
        if (!option && !afterOption) return a;
        afterOption = option;
    }
    return std::nullopt;
}

AppStart::AppStart(AppStartPorts ports) : ports_(std::move(ports)) {}

AppStart::~AppStart() {
    for (const auto& handle : pending_) handle.cancel();
}

void AppStart::later(double seconds, std::function<void()> block) {
    pending_.push_back(ports_.scheduler->after(seconds, std::move(block)));
}

void AppStart::launched() {
    if (ports_.startUpdates) ports_.startUpdates();
    later(kStartUpDelay, [this] { startUp(); });
}

void AppStart::startUp() {
    if (startedUp_) return;
    startedUp_ = true;
    if (ports_.harness) {
        if (!openedFiles_) ports_.ensureWindow();
        return;
    }
    // Changes an earlier run kept are offered whatever the launch opens: a
    // launch with files is how most starts come, and each run's changes wait
    // beside the others' until they are answered. The question comes first,
    // into no window of its own (the changes get one only when they are
    // brought back), and alone: the files to open wait for its end, so no
    // window that takes no clicks comes up over it.
    AppStartPorts::RecoveryOffer offer = ports_.recoveryExists() ? ports_.recoveryOffer() : AppStartPorts::RecoveryOffer();
    std::optional<std::filesystem::path> launchFile;
    if (const auto path = launchPath(ports_.arguments)) {
        if (ports_.log) ports_.log("launch opens " + *path);
        std::filesystem::path file(*path);
        if (file.is_relative()) file = ports_.currentFolder / file;
        launchFile = file.lexically_normal();
    }
    if (offer) {
        asking_ = true;
        if (launchFile) afterAsking_.push_back(*launchFile);
        offer([this] { recoveryEnded(); });
    } else if (launchFile) {
        ports_.openFile(*launchFile);
    } else if (!openedFiles_) {
        ports_.showWelcome();
    }
}

void AppStart::recoveryEnded() {
    asking_ = false;
    const auto files = std::exchange(afterAsking_, {});
    for (const auto& file : files) ports_.openFile(file);
    // Never a running application without a window.
    if (files.empty() && !ports_.hasProjects()) ports_.showWelcome();
}

void AppStart::filesHandedOver(std::vector<std::filesystem::path> files) {
    openedFiles_ = true;
    later(0, [this, files = std::move(files)] {
        for (const auto& file : files) {
            if (asking_)
                afterAsking_.push_back(file);
            else
                ports_.openFile(file);
        }
    });
}

bool AppStart::reopen() {
    if (!ports_.hasVisibleWindow() && !ports_.hasProjects()) {
        ports_.showWelcome();
        return false;
    }
    return true;
}

}  // namespace nimbalo
