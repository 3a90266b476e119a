#pragma once
// A mode's switch in the header: its symbol in a 24-point square, in the
// accent colour while on; the tooltip ends " · On" or " · Off" and the
// spoken value says which.
#include <QToolButton>
#include <functional>
#include <string>

namespace nimbalo {

class ModeToggle : public QToolButton {
public:
    ModeToggle(const std::string& symbol, const std::string& name, const std::string& help,
               std::function<void()> action, QWidget* parent = nullptr);
    void setOn(bool on);
    bool on() const { return on_; }

private:
    std::string symbol_;
    std::string help_;
    bool on_ = false;
};

}  // namespace nimbalo
