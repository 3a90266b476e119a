#include "NimbaloApp/inspector/widgets/PanelSymbols.h"

#include <QPainterPath>
#include <QString>

#include "NimbaloApp/kit/Icons.h"
#include "NimbaloApp/kit/widgets/KitLook.h"

namespace nimbalo::PanelSymbols {

namespace {

QPainterPath bubblePath(const QRectF& s) {
    QPainterPath path;
    const QRectF body(s.left(), s.top() + s.height() * 0.08, s.width(), s.height() * 0.7);
    path.addRoundedRect(body, s.width() * 0.22, s.width() * 0.22);
    QPainterPath tail;
    tail.moveTo(body.left() + body.width() * 0.25, body.bottom() - 1);
    tail.lineTo(body.left() + body.width() * 0.18, s.bottom());
    tail.lineTo(body.left() + body.width() * 0.45, body.bottom() - 1);
    return path.united(tail);
}

bool drawOwn(QPainter& p, const QRectF& s, std::string_view name, const QColor& ink) {
    const double w = s.width();
    p.setPen(QPen(ink, std::max(1.2, w / 11), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    if (name == "globe") {
        p.drawEllipse(s);
        p.drawEllipse(QRectF(s.center().x() - w * 0.22, s.top(), w * 0.44, s.height()));
        p.drawLine(QPointF(s.left(), s.center().y()), QPointF(s.right(), s.center().y()));
        return true;
    }
    if (name == "text.bubble" || name == "ellipsis.bubble") {
        const QPainterPath path = bubblePath(s);
        p.drawPath(path);
        const QRectF body(s.left(), s.top() + s.height() * 0.08, w, s.height() * 0.7);
        if (name == "text.bubble") {
            p.drawLine(QPointF(body.left() + w * 0.25, body.top() + body.height() * 0.38),
                       QPointF(body.right() - w * 0.25, body.top() + body.height() * 0.38));
            p.drawLine(QPointF(body.left() + w * 0.25, body.top() + body.height() * 0.64),
                       QPointF(body.right() - w * 0.4, body.top() + body.height() * 0.64));
        } else {
            p.setPen(Qt::NoPen);
            p.setBrush(ink);
            for (int i = -1; i <= 1; ++i)
                p.drawEllipse(QPointF(body.center().x() + i * w * 0.22, body.center().y()), w * 0.07, w * 0.07);
        }
        return true;
    }
    if (name == "square.grid.2x2") {
        const double g = w * 0.14, c = (w - g) / 2;
        for (int i = 0; i < 2; ++i)
            for (int j = 0; j < 2; ++j)
                p.drawRoundedRect(QRectF(s.left() + i * (c + g), s.top() + j * (c + g), c, c), w * 0.08, w * 0.08);
        return true;
    }
    if (name == "eye.slash") {
        QPainterPath eye;
        eye.moveTo(s.left(), s.center().y());
        eye.quadTo(s.center().x(), s.top(), s.right(), s.center().y());
        eye.quadTo(s.center().x(), s.bottom(), s.left(), s.center().y());
        p.drawPath(eye);
        p.drawEllipse(s.center(), w * 0.14, w * 0.14);
        p.drawLine(s.topLeft() + QPointF(w * 0.1, w * 0.05), s.bottomRight() - QPointF(w * 0.1, w * 0.05));
        return true;
    }
    if (name == "waveform") {
        const double heights[] = {0.3, 0.7, 1.0, 0.55, 0.8, 0.35};
        for (int i = 0; i < 6; ++i) {
            const double x = s.left() + w * (0.08 + i * 0.168);
            const double h = s.height() * heights[i] / 2;
            p.drawLine(QPointF(x, s.center().y() - h), QPointF(x, s.center().y() + h));
        }
        return true;
    }
    return false;
}

}  // namespace

void paint(QPainter& p, const QRectF& box, std::string_view name, double points, const QColor& ink) {
    if (Icons::has(name)) {
        KitLook::drawSymbol(p, QString::fromUtf8(name.data(), qsizetype(name.size())), box, ink,
                            KitLook::numberKitPen(points));
        return;
    }
    const QRectF square(box.center() - QPointF(points / 2, points / 2), QSizeF(points, points));
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const bool done = drawOwn(p, square, name, ink);
    p.restore();
    if (!done) KitLook::drawSymbol(p, QString::fromUtf8(name.data(), qsizetype(name.size())), square, ink);
}

}  // namespace nimbalo::PanelSymbols
