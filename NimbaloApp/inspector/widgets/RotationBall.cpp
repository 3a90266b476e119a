#include "NimbaloApp/inspector/widgets/RotationBall.h"

#include <QLineF>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

#include "NimbaloApp/inspector/widgets/KitPaint.h"
#include "NimbaloApp/kit/widgets/KitLook.h"

namespace nimbalo {

namespace {

constexpr double kBallDot = 12;
// Room around the ball for the half of the dot that stands out over its rim.
constexpr double kBallDotRoom = kBallDot / 2;

QPainterPath ballRunsPath(const BallGeometry::Runs& runs) {
    QPainterPath path;
    for (const auto& run : runs) {
        path.moveTo(run.front());
        for (size_t i = 1; i < run.size(); ++i) path.lineTo(run[i]);
    }
    return path;
}

}  // namespace

RotationBall::RotationBall(Setup setup, KitSeams seams, QWidget* parent)
    : QWidget(parent), setup_(std::move(setup)), modifiers_(seams.modifiers), cursor_(seams.cursors, Qt::OpenHandCursor) {
    installKitAccessibility();
    setMouseTracking(true);
    setToolTip("Drag to turn and tilt \u00b7 Option for fine steps");
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    watchYaw_ = setup_.yaw.watch([this] { update(); });
    watchPitch_ = setup_.pitch.watch([this] { update(); });
}

QRectF RotationBall::ballRect() const {
    const double side = BallGeometry::side(std::min(width(), height()) - 2 * kBallDotRoom);
    return QRectF((width() - side) / 2, (height() - side) / 2, side, side);
}

BallGeometry::Disc RotationBall::disc() const {
    const QRectF square = ballRect();
    BallGeometry::Disc d = BallGeometry::disc(square.size());
    d.centre += square.topLeft();
    return d;
}

QString RotationBall::kitValue() const {
    return QString::fromStdString(BallGeometry::accessibleValue(setup_.yaw.get(), setup_.pitch.get()));
}

void RotationBall::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF square = ballRect();
    const BallGeometry::Disc d = disc();
    const QColor primary = KitLook::primary(this);
    const QColor accent = KitLook::accent(this);

    p.setPen(Qt::NoPen);
    p.setBrush(KitLook::faded(primary, 0.04));
    p.drawEllipse(square);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(KitLook::faded(primary, 0.18), 1));
    p.drawEllipse(square.adjusted(0.5, 0.5, -0.5, -0.5));
    p.setPen(QPen(KitLook::faded(primary, 0.08), 1));
    p.drawEllipse(d.centre, 0.55 * d.radius, 0.55 * d.radius);

    const double yaw = setup_.yaw.get(), pitch = setup_.pitch.get();
    p.setPen(QPen(KitLook::faded(accent, 0.85), 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(ballRunsPath(BallGeometry::meridian(yaw, pitch, d)));
    p.drawPath(ballRunsPath(BallGeometry::equator(yaw, pitch, d)));

    const BallGeometry::Dot dot = BallGeometry::dot(yaw, pitch, d);
    KitPaint::accentDot(p, dot.centre, kBallDot, accent, dot.opacity, false);
}

bool RotationBall::over(QPointF point) const {
    const QRectF square = ballRect();
    return QLineF(square.center(), point).length() <= square.width() / 2;
}

void RotationBall::dragTo(QPointF point) {
    if (!from_) from_ = std::make_pair(setup_.yaw.get(), setup_.pitch.get());
    const bool fine = modifiers_ && modifiers_->option();
    const auto [yaw, pitch] =
        BallGeometry::dragged(*from_, setup_.yawRange, setup_.pitchRange, point - pressedAt_, disc().radius, fine);
    setup_.yaw.set(yaw);
    setup_.pitch.set(pitch);
    update();
    if (QAccessible::isActive()) {
        QAccessibleValueChangeEvent changed(this, kitValue());
        QAccessible::updateAccessibility(&changed);
    }
}

void RotationBall::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !over(event->position())) return;
    pressed_ = true;
    pressedAt_ = event->position();
    dragTo(event->position());
}

void RotationBall::mouseMoveEvent(QMouseEvent* event) {
    cursor_.set(isVisible() && over(event->position()));
    if (pressed_ && (event->buttons() & Qt::LeftButton)) dragTo(event->position());
}

void RotationBall::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    pressed_ = false;
    from_.reset();
}

void RotationBall::leaveEvent(QEvent* event) {
    cursor_.set(false);
    QWidget::leaveEvent(event);
}

void RotationBall::hideEvent(QHideEvent* event) {
    cursor_.set(false);
    pressed_ = false;
    from_.reset();
    QWidget::hideEvent(event);
}

}  // namespace nimbalo
