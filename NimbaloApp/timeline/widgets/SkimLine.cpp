#include "NimbaloApp/timeline/widgets/SkimLine.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

#include "NimbaloApp/timeline/widgets/AxisLook.h"

namespace nimbalo {

namespace {

// Wide enough for the label of a long time; the line stays in the middle.
constexpr double kSkimWidth = 90;

}  // namespace

SkimLine::SkimLine(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAccessibleName({});
}

void SkimLine::place(double x, double top, double height, const QString& text) {
    text_ = text;
    height_ = height;
    setGeometry(QRectF(x - kSkimWidth / 2, top - kRaise, kSkimWidth, height + kRaise).toAlignedRect());
    update();
}

void SkimLine::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double mid = width() / 2.0;
    const QRectF line(mid - 0.5, kRaise, 1, height_);
    p.fillRect(line.adjusted(-1, 0, 1, 0), QColor::fromRgbF(0, 0, 0, 0.25f));
    p.fillRect(line, QColor::fromRgbF(1, 1, 1, 0.7f));
    const QFont font = AxisLook::digitsFont(11, QFont::Medium);
    const QFontMetricsF metrics(font);
    const QRectF label(0, 0, metrics.horizontalAdvance(text_) + 10, metrics.height() + 2);
    const QRectF placed = label.translated(mid - label.width() / 2, 0);
    QPainterPath capsule;
    capsule.addRoundedRect(placed, placed.height() / 2, placed.height() / 2);
    p.fillPath(capsule, Qt::white);
    p.setFont(font);
    p.setPen(Qt::black);
    p.drawText(placed, Qt::AlignCenter, text_);
}

}  // namespace nimbalo
