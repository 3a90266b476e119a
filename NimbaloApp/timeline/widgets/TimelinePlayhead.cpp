#include "NimbaloApp/timeline/widgets/TimelinePlayhead.h"

#include <QMouseEvent>
#include <QPainter>
#include <cmath>

#include "NimbaloApp/editing/FormatTime.h"
#include "NimbaloApp/editing/hover/HoverPreviews.h"
#include "NimbaloApp/timeline/RulerLayout.h"
#include "NimbaloApp/timeline/widgets/AxisAccessible.h"
#include "NimbaloApp/timeline/widgets/AxisLook.h"

namespace nimbalo {

namespace {

// The head's hit area: drags scrub; says "Playhead" and the display time to accessibility.
class PlayheadGrip final : public QWidget, public AccessibleAxisView {
public:
    PlayheadGrip(TimelinePlayhead& playhead, AxisPreview& preview, QWidget* parent)
        : QWidget(parent), playhead_(playhead), preview_(preview) {
        useAxisAccessibility();
        setAccessibleName(QStringLiteral("Playhead"));
        setToolTip(QStringLiteral("Drag to scrub"));
    }
    QAccessible::Role accessibleRole() const override { return QAccessible::Indicator; }
    QString accessibleValue() const override {
        return QString::fromStdString(formatTime(preview_.times().displayTime(preview_.time())));
    }

protected:
    void mousePressEvent(QMouseEvent* event) override {
        if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
        scrub(event);
    }
    void mouseMoveEvent(QMouseEvent* event) override {
        if (!(event->buttons() & Qt::LeftButton)) return QWidget::mouseMoveEvent(event);
        scrub(event);
    }

private:
    TimelinePlayhead& playhead_;
    AxisPreview& preview_;
    void scrub(QMouseEvent* event) { playhead_.scrubTo(event->position().x() + x() - playhead_.x()); }
};

}  // namespace

TimelinePlayhead::TimelinePlayhead(AxisPreview& preview, HoverPreviews& hover, QWidget* parent)
    : QWidget(parent), preview_(preview), hover_(hover) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    grip_ = new PlayheadGrip(*this, preview, parent);
    const auto watch = watchAll({[this](std::function<void()> changed) { return preview_.watch(changed); },
                                 watchValues({hover_.bindableSkimAnchor()})});
    following_ = followNextTurn(this, watch, [this] { followTime(); });
    drawnAt_ = PlayheadLayout::columnX(scale_, shownTime());
    placeGrip();
}

TimelinePlayhead::~TimelinePlayhead() { delete grip_.data(); }

void TimelinePlayhead::setScale(const TimelineScale& scale, double height) {
    scale_ = scale;
    height_ = height;
    setFixedSize(int(std::ceil(scale_.surfaceWidth())), int(std::ceil(height)));
    drawnAt_ = PlayheadLayout::columnX(scale_, shownTime());
    placeGrip();
    update();
}

double TimelinePlayhead::shownTime() const {
    // Playing, the head is where the pictures are, skimming or not.
    if (preview_.isPlaying()) return preview_.time();
    return hover_.skimAnchor().value_or(preview_.time());
}

QRectF TimelinePlayhead::columnRect(double x) const { return QRectF(x, 0, PlayheadLayout::kColumnWidth, height_); }

QRect TimelinePlayhead::gripGeometry() const {
    const QRectF hit =
        PlayheadLayout::headHit().translated(PlayheadLayout::columnX(scale_, shownTime()), 0).translated(pos());
    return hit.toAlignedRect();
}

void TimelinePlayhead::placeGrip() {
    if (!grip_) return;
    grip_->setGeometry(gripGeometry());
    grip_->setVisible(isVisible());
    grip_->raise();
}

void TimelinePlayhead::followTime() {
    // Playback started while the pointer skimmed (Space over the filmstrip,
    // or the pointer's leaving unheard): it plays on from there, so the skim
    // is over and the head no longer waits at where it began.
    if (preview_.isPlaying() && hover_.skimAnchor()) hover_.commitSkim();
    const double x = PlayheadLayout::columnX(scale_, shownTime());
    if (x == drawnAt_) return;
    // Only the old and the new column are drawn again.
    update(columnRect(drawnAt_).adjusted(-2, 0, 2, 0).toAlignedRect());
    update(columnRect(x).adjusted(-2, 0, 2, 0).toAlignedRect());
    drawnAt_ = x;
    placeGrip();
}

void TimelinePlayhead::scrubTo(double surfaceX) {
    preview_.pause();
    preview_.seek(scale_.clamped(scale_.surfaceTime(surfaceX)));
}

void TimelinePlayhead::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(PlayheadLayout::columnX(scale_, shownTime()), 0);
    const QColor colour = AxisLook::primary(palette());
    if (const QRectF back = PlayheadLayout::backdrop(height_); !back.isEmpty()) {
        painter.fillRect(back, QColor::fromRgbF(0, 0, 0, 0.6f));
        painter.fillRect(PlayheadLayout::line(height_), colour);
    }
    const QPainterPath shield = PlayheadLayout::headOutline(PlayheadLayout::head());
    // A soft shadow a point below the head.
    painter.setPen(QPen(QColor::fromRgbF(0, 0, 0, 0.15f), 2));
    painter.setBrush(QColor::fromRgbF(0, 0, 0, 0.3f));
    painter.drawPath(shield.translated(0, 1));
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawPath(shield);
}

void TimelinePlayhead::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    placeGrip();
}

void TimelinePlayhead::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    placeGrip();
}

void TimelinePlayhead::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    if (grip_) grip_->hide();
}

}  // namespace nimbalo
