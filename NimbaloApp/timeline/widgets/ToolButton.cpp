#include "NimbaloApp/timeline/widgets/ToolButton.h"

#include <QMenu>
#include <QStyleOptionToolButton>

#include "NimbaloApp/timeline/widgets/LaneLabelGlyphs.h"

namespace nimbalo {

void dressToolIcon(QToolButton* b, const std::string& symbol, const std::optional<std::string>& title,
                   const std::optional<std::string>& name) {
    b->setAutoRaise(true);
    b->setFocusPolicy(Qt::TabFocus);
    b->setIcon(symbolIcon(symbol, b->palette().color(QPalette::ButtonText)));
    b->setIconSize(QSize(14, 14));
    QFont font = b->font();
    font.setPixelSize(12);
    b->setFont(font);
    if (title) {
        b->setText(QString::fromStdString(*title));
        b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    } else {
        b->setText({});
        b->setToolButtonStyle(Qt::ToolButtonIconOnly);
    }
    b->setMinimumWidth(30);
    b->setFixedHeight(26);
    b->setStyleSheet(QString("QToolButton { border: none; padding: 0 %1px; border-radius: 5px; }"
                             "QToolButton:hover { background: rgba(127,127,127,40); }"
                             "QToolButton::menu-indicator { subcontrol-position: right center; }")
                         .arg(title ? 5 : 0));
    if (name) b->setAccessibleName(QString::fromStdString(*name));
}

ToolButton::ToolButton(const std::string& symbol, const std::optional<std::string>& title, const std::string& help,
                       std::function<void()> action, QWidget* parent)
    : QToolButton(parent) {
    dressToolIcon(this, symbol, title);
    setToolTip(QString::fromStdString(help));
    setAccessibleName(QString::fromStdString(help));
    connect(this, &QToolButton::clicked, this, [action = std::move(action)] {
        if (action) action();
    });
}

CommandButton* commandTool(Features& window, CommandId id, QWidget* parent, CommandCall call) {
    auto* b = new CommandButton(window, id, parent, std::move(call));
    const QString name = b->accessibleName();
    dressToolIcon(b, b->symbol(), std::nullopt);
    b->setAccessibleName(name);
    return b;
}

ToolMenuButton::ToolMenuButton(QWidget* parent) : QToolButton(parent), menu_(new QMenu(this)) {
    connect(this, &QToolButton::pressed, this, [this] {
        if (justClosed_) return;
        openMenu();
    });
    connect(menu_, &QMenu::aboutToHide, this, [this] {
        setDown(false);
        // A press outside the menu closes it and may then reach this button.
        justClosed_ = true;
        QMetaObject::invokeMethod(this, [this] { justClosed_ = false; }, Qt::QueuedConnection);
    });
}

void ToolMenuButton::openMenu() {
    if (!isEnabled() || menu_->isVisible()) return;
    setDown(true);
    menu_->popup(mapToGlobal(QPoint(0, height())));
}

void ToolMenuButton::initStyleOption(QStyleOptionToolButton* option) const {
    QToolButton::initStyleOption(option);
    option->features |= QStyleOptionToolButton::HasMenu;
}

}  // namespace nimbalo
