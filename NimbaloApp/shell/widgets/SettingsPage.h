#pragma once
// The Settings window's one page, a single column 460 wide: whether new
// recordings get the automatic first pass, the device-frame section, the
// agent-server section and the key that stands for Option. Each control
// writes its setting at once. Interface thread only.
#include <QPointer>
#include <QWidget>
#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;

namespace nimbalo {

class Defaults;

struct SettingsSections {
    // Each makes its section's content; none: a placeholder saying what will be there.
    std::function<QWidget*(QWidget* parent)> deviceFrames;
    std::function<QWidget*(QWidget* parent)> agentServer;
};

class SettingsPage final : public QWidget {
public:
    static constexpr int kWidth = 460;
    static constexpr const char* firstPassKey = "firstPassOnOpen";
    static constexpr const char* agentsKey = "agentsWorkOnOpenProjects";

    explicit SettingsPage(Defaults& defaults, const SettingsSections& sections = {}, QWidget* parent = nullptr);

    QCheckBox* firstPass() const { return firstPass_; }
    QLabel* explanation() const { return explanation_; }
    QComboBox* optionKey() const { return optionKey_; }
    QCheckBox* agents() const { return agents_; }

protected:
    // A section whose rows come and go keeps the page as tall as its column.
    bool event(QEvent* event) override;

private:
    Defaults& defaults_;
    QCheckBox* firstPass_ = nullptr;
    QLabel* explanation_ = nullptr;
    QComboBox* optionKey_ = nullptr;
    QCheckBox* agents_ = nullptr;
};

// The Settings window: made on first use with a fresh page, then brought to the front.
void showSettingsWindow(Defaults& defaults, const SettingsSections& sections = {});

}  // namespace nimbalo
