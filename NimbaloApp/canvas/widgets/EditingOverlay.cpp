#include "NimbaloApp/canvas/widgets/EditingOverlay.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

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
        case Owner::none: hoverAt(p); return;
    }
    update();
}

void EditingOverlay::mouseReleaseEvent(QMouseEvent*) {
    if (owner_ == Owner::areas) areas_.release();
    if (owner_ == Owner::titles) titles_.release();
    owner_ = Owner::none;
    update();
}

void EditingOverlay::mouseDoubleClickEvent(QMouseEvent* event) {
    const QPointF p = event->position();
    // The area lies over the titles, so a double click on it is not a title's.
    if (showsAreas_ && areas_.hit(p, stage())) return;
    if (!titles_.doubleClick(p, stage())) return event->ignore();
    update();
}

void EditingOverlay::leaveEvent(QEvent* event) {
    hoverAt(std::nullopt);
    QWidget::leaveEvent(event);
}

void EditingOverlay::hideEvent(QHideEvent* event) {
    hoverAt(std::nullopt);
    QWidget::hideEvent(event);
}

bool EditingOverlay::event(QEvent* event) {
    if (event->type() != QEvent::ToolTip) return QWidget::event(event);
    auto* help = static_cast<QHelpEvent*>(event);
    const QPointF p = help->pos();
    std::optional<std::string> tip;
    if (showsAreas_ && areas_.hit(p, stage()))
        tip = AreasLayer::kTooltip;
    else
        tip = titles_.tooltip(p, stage());
    if (tip)
        QToolTip::showText(help->globalPos(), QString::fromStdString(*tip), this);
    else
        QToolTip::hideText();
    return true;
}

void EditingOverlay::hoverAt(std::optional<QPointF> p) {
    const bool onArea = p && showsAreas_ && areas_.hit(*p, stage());
    areas_.hover(showsAreas_ ? p : std::nullopt, stage());
    const auto before = titles_.hovered();
    titles_.hover(onArea ? std::nullopt : p, stage());
    if (titles_.hovered() != before) update();
}

}  // namespace nimbalo
