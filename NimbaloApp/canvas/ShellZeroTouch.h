#pragma once
// The application's zero-touch runner as the start screen reads it.
#include "NimbaloApp/canvas/StartScreen.h"

namespace nimbalo {

class ZeroTouchRun;

class ShellZeroTouch final : public StartScreen::ZeroTouchRun {
public:
    // `run` outlives this.
    explicit ShellZeroTouch(nimbalo::ZeroTouchRun& run) : run_(run) {}
    StartScreen::ZeroTouchState state() const override;
    void look() override;
    void start() override;
    void choose(const std::string& deviceID) override;
    std::shared_ptr<void> watch(std::function<void()> changed) override;

private:
    nimbalo::ZeroTouchRun& run_;
};

}  // namespace nimbalo
