#include "NimbaloApp/canvas/widgets/EditingOverlay.h"

#include <QCoreApplication>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QNativeGestureEvent>
#include <QWheelEvent>
#include <QPainter>
#include <QToolTip>

#include <algorithm>

namespace nimbalo {

EditingOverlay::EditingOverlay(Features& features, CanvasPoints* points, Haptics* haptics,
                               const ostrel::TitleMeasure* measure, CursorStack* cursors, QWidget* parent)
    : QWidget(parent), areas_(features, points, cursors), titles_(features, haptics, measure, cursors) {
    setMouseTracking(true);
    setAttribute(Qt::WA_NoSystemBackground);
    setObjectName("editingOverlay");
}

void EditingOverlay::setShowsAreas(bool shows) {
    if (shows == showsAreas_) return;
    showsAreas_ = shows;
    if (!shows) areas_.hover(std::nullopt, stage());
    update();
}

void EditingOverlay::timeMoved() {
    // The stage under the overlay repaints with it, so not for nothing drawn.
    const auto handles = titles_.handles(stage());
    const bool shows = std::any_of(handles.begin(), handles.end(), [](const auto& h) { return h.shown; }) ||
                       titles_.dragging() || (showsAreas_ && areas_.area());
    if (shows || followedTime_) update();
    followedTime_ = shows;
}

void EditingOverlay::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    titles_.paint(painter, stage());
    if (showsAreas_) areas_.paint(painter, stage());
}

void EditingOverlay::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return event->ignore();
    const QPointF p = event->position();
    if (showsAreas_ && areas_.press(p, stage())) {
        owner_ = Owner::areas;
    } else if (titles_.press(p, stage())) {
        owner_ = Owner::titles;
    } else if (QWidget* to = underAt(p); to && pass(to, event, p)) {
        owner_ = Owner::under;
        grabbed_ = to;
        return;
    } else {
        owner_ = Owner::none;
        return event->ignore();  // the canvas's, not the overlay's
    }
    update();
}

void EditingOverlay::mouseMoveEvent(QMouseEvent* event) {
    const QPointF p = event->position();
    switch (owner_) {
        case Owner::areas: areas_.move(p, stage()); break;
        case Owner::titles: titles_.move(p, stage()); break;
        case Owner::under:
            if (grabbed_) pass(grabbed_, event, p);
            return;
        case Owner::none:
            hoverAt(p);
            hoverUnder(event);
            return;
    }
    update();
}

void EditingOverlay::mouseReleaseEvent(QMouseEvent* event) {
    if (owner_ == Owner::areas) areas_.release();
    if (owner_ == Owner::titles) titles_.release();
    if (owner_ == Owner::under && grabbed_) pass(grabbed_, event, event->position());
    grabbed_ = nullptr;
    owner_ = Owner::none;
    update();
}

void EditingOverlay::mouseDoubleClickEvent(QMouseEvent* event) {
    const QPointF p = event->position();
    // The area lies over the titles, so a double click on it is not a title's.
    if (showsAreas_ && areas_.hit(p, stage())) return;
    if (titles_.doubleClick(p, stage())) return update();
    if (QWidget* to = underAt(p); to && pass(to, event, p)) {
        owner_ = Owner::under;
        grabbed_ = to;
        return;
    }
    event->ignore();
}

void EditingOverlay::wheelEvent(QWheelEvent* event) {
    // The overlay has no use for the wheel; Ctrl + wheel pinches the posing layer.
    QWidget* to = underAt(event->position());
    if (!to || !pass(to, event, event->position())) event->ignore();
}

void EditingOverlay::leaveEvent(QEvent* event) {
    hoverAt(std::nullopt);
    leaveUnder();
    QWidget::leaveEvent(event);
}

void EditingOverlay::hideEvent(QHideEvent* event) {
    hoverAt(std::nullopt);
    leaveUnder();
    QWidget::hideEvent(event);
}

bool EditingOverlay::event(QEvent* event) {
    if (event->type() == QEvent::NativeGesture) {
        const QPointF p = static_cast<QNativeGestureEvent*>(event)->position();
        if (QWidget* to = underAt(p)) pass(to, event, p);
        return true;
    }
    if (event->type() != QEvent::ToolTip) return QWidget::event(event);
    auto* help = static_cast<QHelpEvent*>(event);
    const QPointF p = help->pos();
    std::optional<std::string> tip;
    if (showsAreas_ && areas_.hit(p, stage()))
        tip = AreasLayer::kTooltip;
    else
        tip = titles_.tooltip(p, stage());
    if (tip) {
        QToolTip::showText(help->globalPos(), QString::fromStdString(*tip), this);
    } else if (QWidget* to = underAt(p)) {
        QHelpEvent passed(QEvent::ToolTip, to->mapFromGlobal(help->globalPos()), help->globalPos());
        QCoreApplication::sendEvent(to, &passed);
    } else {
        QToolTip::hideText();
    }
    return true;
}

QWidget* EditingOverlay::underAt(QPointF p) const {
    if (!under_ || !under_->isVisible() || under_->testAttribute(Qt::WA_TransparentForMouseEvents)) return nullptr;
    QWidget* child = under_->childAt(p.toPoint());
    return child ? child : under_.data();
}

bool EditingOverlay::pass(QWidget* to, QEvent* event, QPointF p) {
    // Both lie at the stage's place; the layer's widgets may sit inside it.
    const QPointF local = to->mapFromGlobal(mapToGlobal(p));
    bool taken = false;
    if (event->type() == QEvent::Wheel) {
        auto* w = static_cast<QWheelEvent*>(event);
        QWheelEvent copy(local, w->globalPosition(), w->pixelDelta(), w->angleDelta(), w->buttons(), w->modifiers(),
                         w->phase(), w->inverted(), w->source(), w->pointingDevice());
        QCoreApplication::sendEvent(to, &copy);
        taken = copy.isAccepted();
    } else if (event->type() == QEvent::NativeGesture) {
        auto* g = static_cast<QNativeGestureEvent*>(event);
        QNativeGestureEvent copy(g->gestureType(), g->pointingDevice(), g->fingerCount(), local, local,
                                 g->globalPosition(), g->value(), g->delta());
        QCoreApplication::sendEvent(to, &copy);
        taken = copy.isAccepted();
    } else {
        auto* m = static_cast<QMouseEvent*>(event);
        QMouseEvent copy(m->type(), local, m->globalPosition(), m->button(), m->buttons(), m->modifiers(),
                         m->pointingDevice());
        QCoreApplication::sendEvent(to, &copy);
        taken = copy.isAccepted();
    }
    // The layer's cursor shows through the overlay.
    if (to->testAttribute(Qt::WA_SetCursor)) {
        setCursor(to->cursor());
    } else {
        unsetCursor();
    }
    return taken;
}

void EditingOverlay::hoverUnder(QMouseEvent* event) {
    const QPointF p = event->position();
    // A title or an area under the pointer keeps it from the layer.
    const bool mine = (showsAreas_ && areas_.hit(p, stage())) || titles_.hovered();
    QWidget* to = mine ? nullptr : underAt(p);
    if (hovered_ && hovered_ != to) leaveUnder();
    hovered_ = to;
    if (to) pass(to, event, p);
}

void EditingOverlay::leaveUnder() {
    if (QWidget* was = hovered_) {
        hovered_ = nullptr;
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(was, &leave);
    }
    unsetCursor();
}

void EditingOverlay::hoverAt(std::optional<QPointF> p) {
    const bool onArea = p && showsAreas_ && areas_.hit(*p, stage());
    areas_.hover(showsAreas_ ? p : std::nullopt, stage());
    const auto before = titles_.hovered();
    titles_.hover(onArea ? std::nullopt : p, stage());
    if (titles_.hovered() != before) update();
}

}  // namespace nimbalo
