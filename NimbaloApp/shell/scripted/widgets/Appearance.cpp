#include "NimbaloApp/shell/scripted/widgets/Appearance.h"

#include <QApplication>
#include <QColor>
#include <QPalette>

#include <optional>

namespace nimbalo::ShotScript {

namespace {

QPalette darkPalette() {
    QPalette p;
    const QColor window(0x1e, 0x1e, 0x1f), base(0x26, 0x26, 0x28), button(0x32, 0x32, 0x35);
    const QColor text(0xe8, 0xe8, 0xea), dim(0x8e, 0x8e, 0x93), accent(0x3d, 0x7b, 0xfd);
    p.setColor(QPalette::Window, window);
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::Base, base);
    p.setColor(QPalette::AlternateBase, window.lighter(115));
    p.setColor(QPalette::Text, text);
    p.setColor(QPalette::PlaceholderText, dim);
    p.setColor(QPalette::Button, button);
    p.setColor(QPalette::ButtonText, text);
    p.setColor(QPalette::BrightText, Qt::white);
    p.setColor(QPalette::ToolTipBase, button);
    p.setColor(QPalette::ToolTipText, text);
    p.setColor(QPalette::Light, button.lighter(140));
    p.setColor(QPalette::Midlight, button.lighter(120));
    p.setColor(QPalette::Mid, button.darker(120));
    p.setColor(QPalette::Dark, window.darker(140));
    p.setColor(QPalette::Shadow, Qt::black);
    p.setColor(QPalette::Highlight, accent);
    p.setColor(QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::Link, accent.lighter(120));
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, dim);
    return p;
}

}  // namespace

void setAppearance(bool dark) {
    static std::optional<QPalette> light;
    if (!light) light = QApplication::palette();
    QApplication::setPalette(dark ? darkPalette() : *light);
}

}  // namespace nimbalo::ShotScript
