#include "NimbaloApp/recording/widgets/RecordingTray.h"

#include <QAction>
#include <algorithm>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QIcon>
#include <QKeySequence>
#include <QLoggingCategory>
#include <QMenu>
#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <QSystemTrayIcon>

namespace nimbalo {

namespace {

Q_LOGGING_CATEGORY(recordingTrayLog, "com.quillane.kestrune.recording")

constexpr int kTrayDot = 9;

}  // namespace

RecordingTray::RecordingTray(RecordingControls& controls) : controls_(controls), menu_(std::make_unique<QMenu>()) {
    menu_->setObjectName("recordingMenu");
    QObject::connect(menu_.get(), &QMenu::aboutToShow, menu_.get(), [this] { fill(*menu_, controls_.menu()); });
}

RecordingTray::~RecordingTray() = default;

void RecordingTray::show() {
    shown_ = true;
    if (icon_) return;
    if (!QSystemTrayIcon::isSystemTrayAvailable()) {
        qCInfo(recordingTrayLog, "no system tray: the recording timer is not shown");
        return;
    }
    icon_ = std::make_unique<QSystemTrayIcon>();
    icon_->setContextMenu(menu_.get());
    icon_->setIcon(QIcon(QPixmap::fromImage(picture(text_))));
    icon_->setToolTip(toolTip_);
    icon_->show();
}

void RecordingTray::remove() {
    shown_ = false;
    // Taken down from inside its own menu's action: deleted once that returns.
    if (icon_) {
        icon_->hide();
        icon_.release()->deleteLater();
    }
}

void RecordingTray::setTitle(const std::string& text, const std::string& label, const std::string& toolTip) {
    const QString shown = QString::fromStdString(text);
    const bool changed = shown != text_;
    text_ = shown;
    label_ = QString::fromStdString(label);
    toolTip_ = QString::fromStdString(toolTip);
    if (!icon_) return;
    if (changed) icon_->setIcon(QIcon(QPixmap::fromImage(picture(text_))));
    icon_->setToolTip(toolTip_);
}

QImage RecordingTray::picture(const QString& text) {
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    const QFontMetrics metrics(font);
    const int height = std::max(metrics.height(), 16);
    const int width = kTrayDot + 2 + metrics.horizontalAdvance(text) + 2;
    QImage out(width, height, QImage::Format_ARGB32_Premultiplied);
    out.fill(Qt::transparent);
    QPainter p(&out);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 59, 48));
    // On whole pixels, so the dot stays crisp.
    p.drawEllipse(QRectF(1, (height - kTrayDot) / 2, kTrayDot, kTrayDot));
    p.setFont(font);
    p.setPen(QGuiApplication::palette().color(QPalette::WindowText));
    p.drawText(QRect(kTrayDot + 1, 0, width - kTrayDot - 1, height), Qt::AlignLeft | Qt::AlignVCenter, text);
    return out;
}

void RecordingTray::fill(QMenu& menu, const std::vector<ControlsMenuItem>& items) {
    // Submenus of the last opening go with their entries.
    for (QAction* a : menu.actions())
        if (QMenu* sub = a->menu(); sub && sub->parent() == &menu) sub->deleteLater();
    menu.clear();
    using Kind = ControlsMenuItem::Kind;
    for (const auto& item : items) {
        const QString title = QString::fromStdString(item.title);
        switch (item.kind) {
            case Kind::separator: menu.addSeparator(); break;
            case Kind::label: menu.addAction(title)->setEnabled(false); break;
            case Kind::submenu: fill(*menu.addMenu(title), item.submenu); break;
            case Kind::action: {
                QAction* action = menu.addAction(title);
                if (!item.shortcut.empty()) {
                    // Shown here; the press itself is the global key's.
                    action->setShortcut(QKeySequence(QString::fromStdString(item.shortcut)));
                    action->setShortcutContext(Qt::WidgetShortcut);
                }
                QObject::connect(action, &QAction::triggered, action, [run = item.triggered] {
                    if (run) run();
                });
                break;
            }
        }
    }
}

}  // namespace nimbalo
