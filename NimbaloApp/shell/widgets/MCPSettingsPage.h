#pragma once
// The Settings section that connects the editor to AI clients: whether the
// agent server sits beside the editor, the switch that lets agents work on
// open projects, the two install buttons and the two copy buttons, and the
// status of the last button pressed. Interface thread only.
#include <QWidget>
#include <filesystem>
#include <functional>
#include <optional>

class QCheckBox;
class QLabel;
class QPushButton;

namespace nimbalo {

class Defaults;

struct MCPSettingsPorts {
    Defaults* defaults = nullptr;  // required
    // Runs after each change of the switch (the bridge's update); never while building.
    std::function<void()> switched;
    bool sandboxed = false;
    std::optional<std::filesystem::path> executableFolder;
    std::filesystem::path home;
    std::filesystem::path claudeDesktopFile;
};

class MCPSettingsPage final : public QWidget {
public:
    explicit MCPSettingsPage(MCPSettingsPorts ports, int width, QWidget* parent = nullptr);

    QLabel* badge() const { return badge_; }
    QCheckBox* agents() const { return agents_; }
    QPushButton* button(int index) const { return buttons_[index]; }  // in the order shown
    QLabel* status() const { return status_; }

private:
    MCPSettingsPorts ports_;
    QLabel* badge_ = nullptr;
    QCheckBox* agents_ = nullptr;
    QPushButton* buttons_[4] = {};
    QLabel* status_ = nullptr;

    void setStatus(const std::string& text);
};

}  // namespace nimbalo
