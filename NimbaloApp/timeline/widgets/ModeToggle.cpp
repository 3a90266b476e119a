#include "NimbaloApp/timeline/widgets/ModeToggle.h"

#include "NimbaloApp/timeline/ToolRules.h"
#include "NimbaloApp/timeline/widgets/LaneLabelGlyphs.h"

namespace nimbalo {

ModeToggle::ModeToggle(const std::string& symbol, const std::string& name, const std::string& help,
                       std::function<void()> action, QWidget* parent)
    : QToolButton(parent), symbol_(symbol), help_(help) {
    setAutoRaise(true);
    setFixedSize(24, 24);
    setIconSize(QSize(12, 12));
    setStyleSheet("QToolButton { border: none; padding: 0; }");
    setAccessibleName(QString::fromStdString(name));
    connect(this, &QToolButton::clicked, this, [action = std::move(action)] {
        if (action) action();
    });
    on_ = true;
    setOn(false);
}

void ModeToggle::setOn(bool on) {
    if (on == on_ && !toolTip().isEmpty()) return;
    on_ = on;
    const QColor ink = on ? palette().color(QPalette::Highlight) : palette().color(QPalette::PlaceholderText);
    setIcon(symbolIcon(symbol_, ink));
    setToolTip(QString::fromStdString(tools::switchTooltip(help_, on)));
    setAccessibleDescription(QString::fromStdString(tools::switchValue(on)));
}

}  // namespace nimbalo
