#include "NimbaloApp/shell/widgets/Placeholder.h"

#include <QPainter>

#include "NimbaloApp/kit/Icons.h"

namespace nimbalo {

Placeholder::Placeholder(const QString& name, const QString& caption, Tone tone, QWidget* parent,
                         std::string symbol)
    : QFrame(parent), caption_(caption), tone_(tone), symbol_(std::move(symbol)) {
    setObjectName(name);
    setAccessibleName(caption);
    if (!symbol_.empty()) setToolTip(caption);
}

QSize Placeholder::sizeHint() const {
    if (tone_ != Tone::control) return QFrame::sizeHint().expandedTo(QSize(120, 60));
    if (!symbol_.empty()) return QSize(34, 28);
    const QFontMetrics metrics(font());
    return QSize(metrics.horizontalAdvance(caption_) + 40, 28);
}

void Placeholder::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QPalette& pal = palette();
    switch (tone_) {
    case Tone::dark:
        p.fillRect(rect(), QColor(24, 24, 26));
        p.setPen(QColor(255, 255, 255, 110));
        break;
    case Tone::panel:
        p.fillRect(rect(), pal.color(QPalette::Window));
        p.setPen(QPen(pal.color(QPalette::Mid), 1, Qt::DashLine));
        p.drawRect(QRectF(rect()).adjusted(6.5, 6.5, -6.5, -6.5));
        p.setPen(pal.color(QPalette::PlaceholderText));
        break;
    case Tone::control: {
        const QRectF box = QRectF(rect()).adjusted(1.5, 3.5, -1.5, -3.5);
        p.setPen(QPen(pal.color(QPalette::Mid), 1, Qt::DashLine));
        p.drawRoundedRect(box, 6, 6);
        p.setPen(pal.color(QPalette::PlaceholderText));
        if (!symbol_.empty()) {
            const QRectF icon(box.center().x() - 8, box.center().y() - 8, 16, 16);
            Icons::paint(p, icon, symbol_, pal.color(QPalette::PlaceholderText));
            return;
        }
        break;
    }
    }
    p.drawText(rect(), Qt::AlignCenter, caption_);
}

namespace Placeholders {

Placeholder* canvas(QWidget* parent) { return new Placeholder("CanvasView", "Canvas", Placeholder::Tone::dark, parent); }

Placeholder* timeline(QWidget* parent) {
    auto* p = new Placeholder("TimelinePanel", "Timeline", Placeholder::Tone::panel, parent);
    p->setMinimumHeight(220);
    p->setMaximumHeight(220);
    return p;
}

}  // namespace Placeholders

}  // namespace nimbalo
