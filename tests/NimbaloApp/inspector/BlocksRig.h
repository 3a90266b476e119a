#pragma once
// Shared pieces of the inspector blocks' tests: a settings file of the test's
// own, a colour panel that records what the link asks of it, and a
// reduce-motion switch the test sets.
#include <QColor>
#include <QString>

#include <unistd.h>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "NimbaloApp/inspector/PanelLease.h"
#include "NimbaloApp/model/Defaults.h"
#include "NimbaloApp/model/ReduceMotion.h"

namespace blocks {

// A settings file removed afterwards.
struct SettingsFile {
    std::filesystem::path file;
    std::unique_ptr<nimbalo::Defaults> defaults;
    explicit SettingsFile(const std::string& name)
        : file(std::filesystem::temp_directory_path() /
               ("inspector-blocks-" + name + "-" + std::to_string(getpid()) + ".json")),
          defaults(std::make_unique<nimbalo::Defaults>(file)) {}
    ~SettingsFile() {
        defaults.reset();
        std::filesystem::remove(file);
    }
    nimbalo::Defaults* get() const { return defaults.get(); }
};

// Behaves as the colour dialog does where it matters: setting its colour
// reports that colour to whatever target it has.
class FakeColorPanel final : public nimbalo::ColorPanel {
public:
    struct Log {
        int made = 0;
        int presented = 0;
        int closed = 0;
        QColor color;
        bool hasTarget = false;
        Target target;
    };
    explicit FakeColorPanel(std::shared_ptr<Log> log) : log_(std::move(log)) { ++log_->made; }

    void setTarget(Target target) override {
        log_->target = std::move(target);
        log_->hasTarget = bool(log_->target);
    }
    void setColor(const QColor& color) override {
        log_->color = color;
        if (log_->target) log_->target(color);
    }
    void present() override { ++log_->presented; }
    void close() override { ++log_->closed; }

private:
    std::shared_ptr<Log> log_;
};

// A link over the fake panel, and the user dragging in that panel.
struct PanelRig {
    std::shared_ptr<FakeColorPanel::Log> log = std::make_shared<FakeColorPanel::Log>();
    nimbalo::ColorPanelLink link{[log = log] { return std::make_unique<FakeColorPanel>(log); }};

    void userPicks(const QColor& c) {
        log->color = c;
        if (log->target) log->target(c);
    }
};

class SetReduceMotion final : public nimbalo::ReduceMotion {
public:
    explicit SetReduceMotion(bool on) : on_(on) {}
    bool enabled() const override { return on_; }
    std::shared_ptr<void> watch(std::function<void()>) override { return nullptr; }

private:
    bool on_;
};

}  // namespace blocks
