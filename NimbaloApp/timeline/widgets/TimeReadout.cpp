#include "NimbaloApp/timeline/widgets/TimeReadout.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

#include "NimbaloApp/editing/FormatTime.h"
#include "NimbaloApp/timeline/ScrubLayout.h"
#include "NimbaloApp/timeline/widgets/AxisLook.h"

namespace nimbalo {

namespace {

AxisPreview::Watch readoutWatch(AxisPreview& preview) {
    return [&preview](std::function<void()> changed) { return preview.watch(std::move(changed)); };
}

QString readoutLength(const AxisPreview& preview) {
    return QString::fromStdString(formatTime(preview.times().displayLength()));
}

}  // namespace

// ---- the readout

const QFont& TimeReadout::timeFont() {
    static const QFont font = AxisLook::digitsFont(15, QFont::DemiBold);
    return font;
}

const QFont& TimeReadout::totalFont() {
    static const QFont font = AxisLook::digitsFont(11);
    return font;
}

TimeReadout::TimeReadout(AxisPreview& preview, QWidget* parent) : QWidget(parent), preview_(preview) {
    useAxisAccessibility();
    setAccessibleName(QStringLiteral("Time"));
    total_ = readoutLength(preview_);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    following_ = followNextTurn(this, readoutWatch(preview_), [this] { changed(); });
}

int TimeReadout::widthWith(bool total) const {
    const double w1 = QFontMetricsF(timeFont()).horizontalAdvance(total_);
    const double w2 = total ? QFontMetricsF(totalFont()).horizontalAdvance(QStringLiteral("of ") + total_) : 0;
    return int(total ? ScrubLayout::readoutWidth(w1, w2) : std::ceil(w1) + 2);
}

QSize TimeReadout::sizeHint() const { return QSize(widthWith(showsTotal_), int(ScrubLayout::kHeight)); }

void TimeReadout::setShowsTotal(bool shows) {
    if (shows == showsTotal_) return;
    showsTotal_ = shows;
    updateGeometry();
    update();
}

void TimeReadout::changed() {
    const QString total = readoutLength(preview_);
    if (total != total_) {
        total_ = total;
        updateGeometry();
    }
    update();
}

QString TimeReadout::accessibleValue() const {
    return QString::fromStdString(ScrubLayout::readoutValue(preview_.times(), preview_.time()));
}

void TimeReadout::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const AxisTimes times = preview_.times();
    const QString time = QString::fromStdString(ScrubLayout::readoutTime(times, preview_.time()));
    const QString total = QStringLiteral("of ") + total_;
    const QFontMetricsF timeMetrics(timeFont());
    // Both texts stand on one baseline, centred on the time's height.
    const double baseline = std::round((height() - timeMetrics.height()) / 2 + timeMetrics.ascent());
    painter.setFont(timeFont());
    painter.setPen(AxisLook::primary(palette()));
    painter.drawText(QPointF(0, baseline), time);
    if (!showsTotal_) return;
    painter.setFont(totalFont());
    painter.setPen(AxisLook::secondary(palette()));
    painter.drawText(QPointF(timeMetrics.horizontalAdvance(time) + ScrubLayout::kReadoutGap, baseline), total);
}

// ---- the scrubber

Scrubber::Scrubber(AxisPreview& preview, QWidget* parent) : QWidget(parent), preview_(preview) {
    useAxisAccessibility();
    setAccessibleName(QStringLiteral("Playhead"));
    setToolTip(QStringLiteral("Drag to look through the video"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(int(ScrubLayout::kHeight));
    following_ = followNextTurn(this, readoutWatch(preview_), [this] { update(); });
}

QSize Scrubber::sizeHint() const { return QSize(200, int(ScrubLayout::kHeight)); }

QString Scrubber::accessibleValue() const {
    return QString::fromStdString(ScrubLayout::scrubberValue(preview_.times(), preview_.time()));
}

bool Scrubber::accessibleStep(int direction) {
    preview_.pause();
    preview_.seek(ScrubLayout::stepped(preview_.times(), preview_.time(), direction));
    announceValue(this, accessibleValue());
    return true;
}

void Scrubber::seekTo(double x) { preview_.seek(ScrubLayout::seekTime(preview_.times(), x, width())); }

void Scrubber::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
    resumeAfterDrag_ = preview_.isPlaying();
    preview_.pause();
    seekTo(event->position().x());
}

void Scrubber::mouseMoveEvent(QMouseEvent* event) {
    if (!(event->buttons() & Qt::LeftButton)) return QWidget::mouseMoveEvent(event);
    seekTo(event->position().x());
}

void Scrubber::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return QWidget::mouseReleaseEvent(event);
    if (resumeAfterDrag_) preview_.play();
    resumeAfterDrag_ = false;
}

void Scrubber::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double w = width();
    const double y0 = height() / 2.0;
    const double q = ScrubLayout::progress(preview_.times(), preview_.time());
    const double knob = ScrubLayout::knobX(q, w);
    const double half = ScrubLayout::kTrack / 2;
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor::fromRgbF(1, 1, 1, 0.2f));
    painter.drawRoundedRect(QRectF(0, y0 - half, w, ScrubLayout::kTrack), half, half);
    painter.setBrush(QColor::fromRgbF(1, 1, 1, 0.6f));
    painter.drawRoundedRect(QRectF(0, y0 - half, knob, ScrubLayout::kTrack), half, half);
    painter.setBrush(Qt::white);
    const double r = ScrubLayout::kKnob / 2;
    painter.drawEllipse(QPointF(knob, y0), r, r);
}

}  // namespace nimbalo
