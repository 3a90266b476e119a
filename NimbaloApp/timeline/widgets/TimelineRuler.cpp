#include "NimbaloApp/timeline/widgets/TimelineRuler.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "NimbaloApp/timeline/RulerLayout.h"
#include "NimbaloApp/timeline/ScrubLayout.h"
#include "NimbaloApp/timeline/TrimLayout.h"
#include "NimbaloApp/timeline/widgets/AxisLook.h"

namespace nimbalo {

TimelineRuler::TimelineRuler(AxisPreview& preview, QWidget* parent) : QWidget(parent), preview_(preview) {
    useAxisAccessibility();
    setAccessibleName(QStringLiteral("Timeline ruler"));
    setFixedHeight(int(RulerLayout::kHeight));
    setScale(scale_);
    following_ = followNextTurn(this, [this](std::function<void()> changed) { return preview_.watch(changed); },
                                [this] { update(); });
}

void TimelineRuler::setScale(const TimelineScale& scale) {
    scale_ = scale;
    setFixedWidth(int(std::ceil(scale_.surfaceWidth())));
    update();
}

QSize TimelineRuler::sizeHint() const {
    return QSize(int(std::ceil(scale_.surfaceWidth())), int(RulerLayout::kHeight));
}

void TimelineRuler::paintTicks(QPainter& painter, const TimelineScale& scale, const QPalette& palette,
                               const std::vector<std::pair<double, double>>& clear) {
    const QColor majorColour = AxisLook::secondary(palette, 0.6);
    const QColor minorColour = AxisLook::secondary(palette, 0.3);
    const QColor labelColour = AxisLook::secondary(palette);
    const QFont font = AxisLook::digitsFont(11);
    const QFontMetricsF metrics(font);
    painter.setFont(font);
    for (const auto& tick : RulerLayout::ticks(scale)) {
        const double bottom = RulerLayout::kHeight - RulerLayout::kTickBottomGap;
        painter.fillRect(QRectF(tick.x, bottom - tick.height, 1, tick.height), tick.major ? majorColour : minorColour);
        if (!tick.major) continue;
        const QString text = QString::fromStdString(tick.label);
        const double w = metrics.horizontalAdvance(text);
        double left = tick.anchorX - w / 2;
        if (tick.anchor == RulerLayout::Anchor::leading) left = tick.anchorX;
        if (tick.anchor == RulerLayout::Anchor::trailing) left = tick.anchorX - w;
        const bool covered = std::any_of(clear.begin(), clear.end(), [&](const std::pair<double, double>& span) {
            return left < span.second && left + w > span.first;
        });
        if (covered) continue;
        painter.setPen(labelColour);
        painter.drawText(QPointF(left, 1 + metrics.ascent()), text);
    }
}

void TimelineRuler::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // The In and Out brackets stand over the ruler; a label under one would be unreadable.
    const AxisTimes t = preview_.times();
    std::vector<std::pair<double, double>> marks;
    for (const bool start : {true, false}) {
        const double x = TrimLayout::markX(scale_, start, t.trimStart, t.trimEnd) - scale_.x(scale_.lower);
        const QRectF r = TrimLayout::markRect(x);
        marks.emplace_back(r.left() - 2, r.right() + 2);
    }
    paintTicks(painter, scale_, palette(), marks);
}

void TimelineRuler::seekTo(double x) {
    preview_.pause();
    preview_.seek(RulerLayout::seekTime(scale_, x));
}

void TimelineRuler::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
    seekTo(event->position().x());
}

void TimelineRuler::mouseMoveEvent(QMouseEvent* event) {
    if (!(event->buttons() & Qt::LeftButton)) return QWidget::mouseMoveEvent(event);
    seekTo(event->position().x());
}

QString TimelineRuler::accessibleValue() const {
    if (preview_.isPlaying()) return QStringLiteral("Playing");
    return QString::fromStdString(ScrubLayout::readoutValue(preview_.times(), preview_.time()));
}

bool TimelineRuler::accessibleStep(int direction) {
    const AxisTimes times = preview_.times();
    const double t = preview_.time() + (direction < 0 ? -1.0 : 1.0);
    preview_.pause();
    preview_.seek(std::fmin(std::fmax(t, times.timelineStart()), times.timelineEnd()));
    return true;
}

}  // namespace nimbalo
