#include "NimbaloApp/timeline/widgets/ClipCell.h"

#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

#include "NimbaloApp/editing/Features.h"
#include "NimbaloApp/kit/Icons.h"
#include "NimbaloApp/model/AppModel.h"
#include "NimbaloApp/model/ClipLock.h"
#include "NimbaloApp/timeline/AxisPreview.h"
#include "NimbaloApp/timeline/widgets/AxisLook.h"
#include "NimbaloApp/timeline/widgets/ClipMenuPopup.h"

namespace nimbalo {

namespace {

// A selected clip: an accent ring 2 points wide inside, over an accent tint.
void paintClipRing(QPainter& p, const QRectF& r, const QColor& accent) {
    QPainterPath shape;
    shape.addRoundedRect(r, 5, 5);
    QColor fill = accent;
    fill.setAlphaF(0.12f);
    p.fillPath(shape, fill);
    p.setPen(QPen(accent, 2));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(r.adjusted(1, 1, -1, -1), 4, 4);
}

// The transition symbols the bundled set lacks: two arrows that cross the cut.
void paintCutArrows(QPainter& p, const QRectF& box, const QColor& colour) {
    p.setPen(QPen(colour, 1.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    const double y1 = box.top() + box.height() * 0.35, y2 = box.top() + box.height() * 0.65;
    p.drawLine(QPointF(box.left(), y1), QPointF(box.right(), y1));
    p.drawLine(QPointF(box.right() - 2.5, y1 - 2.5), QPointF(box.right(), y1));
    p.drawLine(QPointF(box.right() - 2.5, y1 + 2.5), QPointF(box.right(), y1));
    p.drawLine(QPointF(box.right(), y2), QPointF(box.left(), y2));
    p.drawLine(QPointF(box.left() + 2.5, y2 - 2.5), QPointF(box.left(), y2));
    p.drawLine(QPointF(box.left() + 2.5, y2 + 2.5), QPointF(box.left(), y2));
}

}  // namespace

ClipCell::ClipCell(Features& features, AxisPreview& preview, Spec spec, QWidget* parent)
    : QWidget(parent), f_(features), preview_(preview), spec_(std::move(spec)) {
    setFocusPolicy(Qt::NoFocus);
    describe();
}

void ClipCell::setSpec(Spec spec) {
    spec_ = std::move(spec);
    describe();
    update();
}

void ClipCell::setFaded(bool faded) {
    if (faded_ == faded) return;
    faded_ = faded;
    update();
}

void ClipCell::describe() {
    if (spec_.whole) {
        setAccessibleName(QStringLiteral("Video clip"));
        setAccessibleDescription(QStringLiteral("Shows crop, privacy, sound and tap settings in the inspector"));
    } else {
        setAccessibleName(QString::fromStdString(clipchip::spokenLabel(spec_.index, spec_.recording, spec_.label)));
        setAccessibleDescription({});
    }
}

ClipChip ClipCell::chip() const {
    ClipChip c;
    const auto& footage = f_.model.footage();
    std::optional<std::filesystem::path> first;
    if (footage) first = footage->first();
    if (spec_.whole) {
        c.name = clipchip::fileTitle(first);
        c.seconds = preview_.query().primaryDuration();
    } else {
        c.name = clipchip::cellName(spec_.index, spec_.recording, spec_.split, first);
        c.seconds = spec_.seconds;
        c.speed = spec_.label;
    }
    return c;
}

std::vector<MenuSpec> ClipCell::menu() const {
    return spec_.whole ? clipmenus::recordingMenu(f_, hooks_) : clipmenus::clipMenu(f_, spec_.index, spec_.label);
}

bool ClipCell::selected() const { return f_.model.selectedClip() == int64_t(spec_.whole ? 0 : spec_.index); }

void ClipCell::click() {
    f_.hover.commitSkim();
    if (noticed(f_.model, laneOpen(f_.model, ostrel::TrackLane::video))) return;
    const int64_t mine = spec_.whole ? 0 : spec_.index;
    f_.model.setSelectedClip(f_.model.selectedClip() == mine ? std::nullopt : std::optional<int64_t>(mine));
}

void ClipCell::activate() {
    const int64_t mine = spec_.whole ? 0 : spec_.index;
    if (spec_.whole)
        f_.model.setSelectedClip(f_.model.selectedClip() == mine ? std::nullopt : std::optional<int64_t>(mine));
    else
        f_.model.setSelectedClip(mine);
}

void ClipCell::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (faded_) p.setOpacity(0.45);
    const QRectF r(rect());
    if (selected()) paintClipRing(p, r, AxisLook::accent(palette()));
    if (!spec_.whole && spec_.index >= 1) p.fillRect(QRectF(0, 0, 2, r.height()), palette().color(QPalette::Window));
    chip().paint(p, QPointF(chipX_, 0), chipWidth_.value_or(r.width()));
}

void ClipCell::setChipSpan(double x, std::optional<double> width) {
    if (chipX_ == x && chipWidth_ == width) return;
    chipX_ = x;
    chipWidth_ = width;
    update();
}

QPointF ClipCell::inRow(QPointF local) const { return parentWidget() ? mapToParent(local) : local; }

void ClipCell::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    pressed_ = inRow(event->position());
    dragging_ = false;
}

void ClipCell::mouseMoveEvent(QMouseEvent* event) {
    if (!pressed_ || !(event->buttons() & Qt::LeftButton)) {
        event->ignore();
        return;
    }
    const QPointF at = inRow(event->position());
    const double dx = at.x() - pressed_->x();
    if (!dragging_ && std::hypot(dx, at.y() - pressed_->y()) < kDragDistance) return;
    if (!drag_) return;
    dragging_ = true;
    drag_->changed(spec_.index, at, dx);
}

void ClipCell::mouseReleaseEvent(QMouseEvent* event) {
    if (!pressed_ || event->button() != Qt::LeftButton) return;
    pressed_.reset();
    if (dragging_) {
        dragging_ = false;
        if (drag_) drag_->ended(spec_.index, inRow(event->position()));
        return;
    }
    if (rect().contains(event->position().toPoint())) click();
}

void ClipCell::contextMenuEvent(QContextMenuEvent* event) { popUpClipMenu(menu(), this, event->globalPos()); }

ClipTransitionBadge::ClipTransitionBadge(ClipCell* cell, ostrel::TransitionKind kind, QWidget* parent)
    : QWidget(parent), cell_(cell), kind_(kind) {
    setFixedSize(int(kSize), int(kSize));
    setToolTip(QStringLiteral("Transition: ") + QString::fromUtf8(clipchip::lookOf(kind).title));
    setAccessibleName(toolTip());
}

void ClipTransitionBadge::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(AxisLook::accent(palette()));
    p.drawEllipse(QRectF(0, 0, kSize, kSize));
    const QRectF glyph(4, 4, kSize - 8, kSize - 8);
    const char* symbol = clipchip::lookOf(kind_).symbol;
    if (Icons::has(symbol))
        Icons::paint(p, glyph, symbol, Qt::white);
    else
        paintCutArrows(p, glyph, Qt::white);
}

void ClipTransitionBadge::mousePressEvent(QMouseEvent* event) { event->accept(); }

void ClipTransitionBadge::contextMenuEvent(QContextMenuEvent* event) {
    if (cell_) popUpClipMenu(cell_->menu(), this, event->globalPos());
}

}  // namespace nimbalo
