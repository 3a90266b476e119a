#include "NimbaloApp/canvas/ShellZeroTouch.h"

#include "NimbaloApp/views/ZeroTouchRun.h"

namespace nimbalo {

StartScreen::ZeroTouchState ShellZeroTouch::state() const {
    StartScreen::ZeroTouchState s;
    for (const SpottedApp& a : run_.choices())
        s.choices.push_back({a.app.bundleID, a.app.name, a.device.id, a.device.name});
    s.chosenDevice = run_.chosenDevice();
    s.busy = run_.busy();
    s.status = run_.status();
    s.failed = run_.failed();
    return s;
}

void ShellZeroTouch::look() { run_.look(); }
void ShellZeroTouch::start() { run_.start(); }
void ShellZeroTouch::choose(const std::string& deviceID) { run_.setChosenDevice(deviceID); }
std::shared_ptr<void> ShellZeroTouch::watch(std::function<void()> changed) { return run_.watch(std::move(changed)); }

}  // namespace nimbalo
