#include "NimbaloApp/notes/widgets/NoteKit.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

#include "NimbaloApp/kit/Icons.h"

namespace nimbalo::notes {

QColor toneColor(Tone tone, const QPalette& palette, double opacity) {
    QColor c;
    switch (tone) {
    case Tone::primary: c = palette.color(QPalette::WindowText); break;
    case Tone::secondary: c = palette.color(QPalette::PlaceholderText); break;
    case Tone::accent: c = palette.color(QPalette::Highlight); break;
    case Tone::green: c = QColor(52, 199, 89); break;
    case Tone::yellow: c = QColor(255, 204, 0); break;
    }
    c.setAlphaF(float(c.alphaF() * opacity));
    return c;
}

QFont sized(QFont font, double points, QFont::Weight weight) {
    // The sizes are the design's points, one to a pixel as the editor's other views draw them.
    font.setPixelSize(int(std::lround(points)));
    font.setWeight(weight);
    return font;
}

QLabel* textLabel(const QString& text, double points, Tone tone, QWidget* parent, QFont::Weight weight) {
    auto* l = new QLabel(text, parent);
    l->setWordWrap(true);
    l->setFont(sized(l->font(), points, weight));
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, toneColor(tone, l->palette()));
    l->setPalette(p);
    l->setTextInteractionFlags(Qt::NoTextInteraction);
    return l;
}

SymbolView::SymbolView(const std::string& symbol, Tone tone, QSize box, QWidget* parent)
    : QWidget(parent), tone_(tone) {
    setFixedSize(box);
    setSymbol(symbol);
}

void SymbolView::setSymbol(const std::string& symbol) {
    setProperty("symbol", QString::fromStdString(symbol));
    update();
}

void SymbolView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    Icons::paint(p, QRectF(rect()), symbol(), toneColor(tone_, palette()));
}

Spinner::Spinner(QWidget* parent) : QWidget(parent) {
    setObjectName("spinner");
    setFixedSize(14, 14);
}

void Spinner::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(rect()).adjusted(2, 2, -2, -2);
    p.setPen(QPen(toneColor(Tone::secondary, palette(), 0.35), 2));
    p.drawEllipse(r);
    p.setPen(QPen(toneColor(Tone::primary, palette()), 2, Qt::SolidLine, Qt::RoundCap));
    p.drawArc(r, 90 * 16, -120 * 16);
}

Capsule::Capsule(const QString& text, Tone fill, double opacity, QWidget* parent, double points)
    : QAbstractButton(parent), fill_(fill), opacity_(opacity) {
    setText(text);
    setFont(sized(font(), points));
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
}

Capsule* Capsule::pill(const QString& text, QWidget* parent) {
    auto* c = new Capsule(text, Tone::primary, 0.08, parent, 13);
    c->pill_ = true;
    c->setFont(sized(c->font(), 13, QFont::Medium));
    c->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    return c;
}

QSize Capsule::sizeHint() const {
    const QFontMetrics m(font());
    const int w = m.horizontalAdvance(text()) + (pill_ ? 24 : 20) + 2;
    return {w, std::max(pill_ ? 30 : 0, m.height() + 12)};
}

void Capsule::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (!isEnabled()) p.setOpacity(0.45);
    const QRectF r(rect());
    const double fill = isDown() ? opacity_ * 2 : opacity_;
    p.setPen(Qt::NoPen);
    p.setBrush(toneColor(fill_, palette(), fill));
    p.drawRoundedRect(r, r.height() / 2, r.height() / 2);
    p.setPen(toneColor(Tone::primary, palette()));
    p.setFont(font());
    const QRectF inner = r.adjusted(pill_ ? 12 : 10, 0, pill_ ? -12 : -10, 0);
    p.drawText(inner, int(pill_ ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter) | Qt::TextSingleLine,
               fontMetrics().elidedText(text(), Qt::ElideRight, int(inner.width())));
}

RoundButton::RoundButton(const std::string& symbol, QWidget* parent) : QAbstractButton(parent) {
    setFixedSize(24, 24);
    setProperty("symbol", QString::fromStdString(symbol));
    setCursor(Qt::PointingHandCursor);
}

void RoundButton::setFill(const QColor& fill) {
    fill_ = fill;
    update();
}

void RoundButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(fill_);
    p.drawEllipse(QRectF(rect()));
    const double s = property("symbol").toString() == "stop.fill" ? 9 : 11;
    const QRectF box(width() / 2.0 - s / 2, height() / 2.0 - s / 2, s, s);
    Icons::paint(p, box, property("symbol").toString().toStdString(), Qt::white);
}

}  // namespace nimbalo::notes
