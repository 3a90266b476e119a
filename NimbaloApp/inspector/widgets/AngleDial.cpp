#include "NimbaloApp/inspector/widgets/AngleDial.h"

#include <QContextMenuEvent>
#include <QFontMetricsF>
#include <QLineF>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>

#include "NimbaloApp/inspector/widgets/KitPaint.h"
#include "NimbaloApp/kit/widgets/KitLook.h"

namespace nimbalo {

namespace {
constexpr double kDialCaptionGap = 6;
constexpr double kDialCaptionPoints = 11;
constexpr double kDialKnob = 8;
}  // namespace

AngleDial::AngleDial(Setup setup, QWidget* parent) : QWidget(parent), setup_(std::move(setup)) {
    installKitAccessibility();
    setToolTip("Drag around to turn \u00b7 it snaps to the straight angles");
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    watch_ = setup_.degrees.watch([this] { update(); });
}

QSize AngleDial::sizeHint() const {
    const QFontMetricsF metrics(KitLook::font(this, kDialCaptionPoints, QFont::Normal, KitLook::FontUnit::pixels));
    const double width = std::max(setup_.size, metrics.horizontalAdvance(setup_.title));
    return {int(std::ceil(width)), int(std::ceil(setup_.size + kDialCaptionGap + metrics.height()))};
}

QRectF AngleDial::dialRect() const { return QRectF((width() - setup_.size) / 2, 0, setup_.size, setup_.size); }

QString AngleDial::readout() const { return QString::fromStdString(DialGeometry::readout(setup_.degrees.get())); }

QString AngleDial::kitValue() const {
    return QString::fromStdString(DialGeometry::accessibleValue(setup_.degrees.get()));
}

std::optional<KitAccessibleControl::Adjustable> AngleDial::kitAdjustable() const {
    return Adjustable{setup_.degrees.get(), setup_.range.lower, setup_.range.upper, 5};
}

void AngleDial::kitAdjust(double value) { write(setup_.range.clamp(float(value))); }

void AngleDial::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF dial = dialRect();
    const QColor primary = KitLook::primary(this);
    const QColor accent = KitLook::accent(this);

    p.setPen(Qt::NoPen);
    p.setBrush(KitLook::faded(primary, 0.06));
    p.drawEllipse(dial);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(KitLook::faded(primary, 0.14), 1));
    p.drawEllipse(dial.adjusted(0.5, 0.5, -0.5, -0.5));

    const QPointF end = dial.topLeft() + DialGeometry::needleEnd(setup_.degrees.get(), dial.size());
    p.setPen(QPen(KitLook::faded(accent, 0.35), 1.5, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(dial.center(), end);
    p.setPen(Qt::NoPen);
    p.setBrush(accent);
    p.drawEllipse(end, kDialKnob / 2, kDialKnob / 2);

    // The readout on a capsule of the window's background.
    const QFont number = KitPaint::numberFont(kDialCaptionPoints, QFont::Medium);
    const QFontMetricsF metrics(number);
    const QString shown = readout();
    const QSizeF capsule(metrics.horizontalAdvance(shown) + 6, metrics.height());
    const QRectF pill(dial.center() - QPointF(capsule.width() / 2, capsule.height() / 2), capsule);
    KitLook::fillCapsule(p, pill, KitLook::faded(palette().color(QPalette::Window), 0.6));
    p.setFont(number);
    p.setPen(KitLook::secondary(this));
    p.drawText(pill, Qt::AlignCenter, shown);

    p.setFont(KitLook::font(this, kDialCaptionPoints, QFont::Normal, KitLook::FontUnit::pixels));
    const QRectF caption(0, dial.bottom() + kDialCaptionGap, width(), height() - dial.bottom() - kDialCaptionGap);
    p.drawText(caption, Qt::AlignHCenter | Qt::AlignTop, setup_.title);
}

void AngleDial::write(float degrees) {
    setup_.degrees.set(degrees);
    update();
    if (QAccessible::isActive()) {
        QAccessibleValueChangeEvent changed(this, degrees);
        QAccessible::updateAccessibility(&changed);
    }
}

void AngleDial::turnTowards(QPointF point) {
    const QRectF dial = dialRect();
    write(DialGeometry::angleAt(point - dial.topLeft(), dial.size(), setup_.range));
}

void AngleDial::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    const QRectF dial = dialRect();
    if (QLineF(dial.center(), event->position()).length() > dial.width() / 2) return;
    dragging_ = true;
    turnTowards(event->position());
}

void AngleDial::mouseMoveEvent(QMouseEvent* event) {
    if (dragging_ && (event->buttons() & Qt::LeftButton)) turnTowards(event->position());
}

void AngleDial::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) dragging_ = false;
}

QMenu* AngleDial::contextMenu() {
    auto* menu = new QMenu(this);
    menu->addAction("Reset to 0\u00b0", this, [this] { write(DialGeometry::resetValue(setup_.range)); });
    return menu;
}

void AngleDial::contextMenuEvent(QContextMenuEvent* event) {
    const QRectF dial = dialRect();
    if (QLineF(dial.center(), event->pos()).length() > dial.width() / 2) return;
    QMenu* menu = contextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

}  // namespace nimbalo
