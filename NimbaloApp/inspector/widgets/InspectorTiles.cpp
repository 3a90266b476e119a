#include "NimbaloApp/inspector/widgets/InspectorTiles.h"

#include <QEnterEvent>
#include <QKeyEvent>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>

#include <algorithm>
#include <cmath>

#include "NimbaloApp/kit/ChoiceKeys.h"
#include "NimbaloApp/kit/widgets/KitLook.h"

namespace nimbalo {

namespace {

constexpr double kTileGap = 8;
constexpr double kTileRadius = 8;

}  // namespace

InspectorTile::InspectorTile(TileFace face, Look look, QWidget* parent)
    : QAbstractButton(parent), face_(std::move(face)), look_(look) {
    setToolTip(face_.help.isEmpty() ? face_.title : face_.help);
    setAccessibleName(face_.title);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);  // the grid names its one tab stop
}

void InspectorTile::setSelected(bool selected) {
    if (selected_ == selected) return;
    selected_ = selected;
    setCheckable(selected);
    setChecked(selected);
    update();
}

void InspectorTile::setHovering(bool on) {
    if (hovering_ == on) return;
    hovering_ = on;
    update();
    if (onHover) onHover(on);
}

void InspectorTile::enterEvent(QEnterEvent* event) {
    setHovering(true);
    QAbstractButton::enterEvent(event);
}

void InspectorTile::leaveEvent(QEvent* event) {
    setHovering(false);
    QAbstractButton::leaveEvent(event);
}

void InspectorTile::keyPressEvent(QKeyEvent* event) {
    if (ChoiceKeys::arrowOf(event->key()) && event->modifiers() == Qt::NoModifier) {
        if (onArrow && onArrow(event->key())) return;
        event->ignore();
        return;
    }
    QAbstractButton::keyPressEvent(event);  // Space chooses
}

void InspectorTile::focusInEvent(QFocusEvent* event) {
    QAbstractButton::focusInEvent(event);
    if (onFocus) onFocus();
    update();
}

void InspectorTile::focusOutEvent(QFocusEvent* event) {
    QAbstractButton::focusOutEvent(event);
    update();
}

bool InspectorTile::hitButton(const QPoint& pos) const {
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), kTileRadius, kTileRadius);
    return shape.contains(pos);
}

QRectF InspectorTile::artRect() const {
    const QRectF whole(rect());
    if (look_.fills) return whole;
    return whole.adjusted(0, 0, 0, look_.showsTitle ? -12 : 0);
}

void InspectorTile::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF whole(rect());
    QPainterPath shape;
    shape.addRoundedRect(whole, kTileRadius, kTileRadius);
    p.setClipPath(shape);
    const QColor primary = KitLook::primary(this);
    p.fillPath(shape, KitLook::faded(primary, hovering_ ? 0.10 : 0.06));

    const QColor ink = selected_ ? primary : KitLook::secondary(this);
    if (face_.art) {
        p.save();
        face_.art(p, artRect(), ink, hovering_);
        p.restore();
    }
    if (look_.fills && look_.showsTitle) {
        QLinearGradient shade(whole.center().x(), whole.center().y(), whole.center().x(), whole.bottom());
        shade.setColorAt(0, QColor(0, 0, 0, 0));
        shade.setColorAt(1, QColor::fromRgbF(0, 0, 0, 0.55f));
        p.fillRect(QRectF(whole.left(), whole.center().y(), whole.width(), whole.height() / 2), shade);
    }
    if (look_.showsTitle) {
        QFont f = KitLook::font(this, 9.5, selected_ ? QFont::DemiBold : QFont::Medium);
        const QRectF line = whole.adjusted(3, 0, -3, -5);
        KitLook::setSize(f, this, KitLook::fittingSize(this, face_.title, f, 9.5, line.width()));
        p.setFont(f);
        p.setPen(look_.fills ? QColor(Qt::white) : ink);
        p.drawText(line, Qt::AlignHCenter | Qt::AlignBottom | Qt::TextSingleLine,
                   KitLook::elided(face_.title, f, line.width()));
    }
    p.setClipping(false);
    if (selected_) {
        KitLook::strokeInside(p, whole, kTileRadius, KitLook::accent(this), 2);
    } else {
        KitLook::strokeInside(p, whole, kTileRadius, KitLook::faded(primary, 0.08), 1);
    }
    // The keyboard focus: a second ring just inside the border.
    if (hasFocus())
        KitLook::strokeInside(p, whole.adjusted(3, 3, -3, -3), kTileRadius - 3,
                              KitLook::faded(KitLook::accent(this), 0.6), 2);
}

InspectorTiles::InspectorTiles(const QString& title, std::vector<TileFace> faces, ChoiceBinding selection, Look look,
                               ChoiceHover hover, QWidget* parent)
    : QWidget(parent), selection_(std::move(selection)), hover_(std::move(hover)), look_(look) {
    look_.columns = std::max(1, look_.columns);
    setAccessibleName(title);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    for (size_t i = 0; i < faces.size(); ++i) {
        auto* tile = new InspectorTile(std::move(faces[i]), {look_.height, look_.fills, look_.showsTitles}, this);
        if (hover_) tile->onHover = [this, i](bool inside) { hover_.changed(i, inside); };
        tile->onArrow = [this, i](int key) { return moveFocus(i, key); };
        tile->onFocus = [this, i] {
            lastFocused_ = i;
            refresh();
        };
        connect(tile, &QAbstractButton::clicked, this, [this, i] {
            if (selection_.choose) selection_.choose(i);
            refresh();
        });
        tiles_.push_back(tile);
    }
    if (selection_.watch) {
        QPointer<InspectorTiles> self(this);
        watch_ = selection_.watch([self] {
            if (self) self->refresh();
        });
    }
    setFixedHeight(sizeHint().height());
    refresh();
}

InspectorTiles::~InspectorTiles() {
    if (hover_) hover_.end();
}

void InspectorTiles::changeEvent(QEvent* event) {
    // Light or dark: the tiles draw from the palette, so they are drawn again.
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::ApplicationPaletteChange)
        for (auto* tile : tiles_) tile->update();
    QWidget::changeEvent(event);
}

bool InspectorTiles::moveFocus(size_t from, int key) {
    const auto arrow = ChoiceKeys::arrowOf(key);
    if (!arrow) return false;
    const auto to = ChoiceKeys::step(from, tiles_.size(), look_.columns, *arrow);
    if (!to) return true;  // at an edge the focus stays
    lastFocused_ = *to;
    refresh();
    tiles_[*to]->setFocus(Qt::TabFocusReason);
    return true;
}

size_t InspectorTiles::tabStop() const {
    for (size_t i = 0; i < tiles_.size(); ++i)
        if (tiles_[i]->hasFocus()) return i;
    std::vector<bool> marked;
    for (auto* tile : tiles_) marked.push_back(tile->selected());
    return ChoiceKeys::tabStop(marked, lastFocused_);
}

void InspectorTiles::hideEvent(QHideEvent* event) {
    if (hover_) hover_.end();
    QWidget::hideEvent(event);
}

int InspectorTiles::rows() const { return int((tiles_.size() + size_t(look_.columns) - 1) / size_t(look_.columns)); }

QSize InspectorTiles::sizeHint() const {
    const int n = rows();
    const double h = n == 0 ? 0 : n * look_.height + (n - 1) * kTileGap;
    return QSize(int(look_.columns * 10 + (look_.columns - 1) * kTileGap), int(std::ceil(h)));
}

QSize InspectorTiles::minimumSizeHint() const { return sizeHint(); }

void InspectorTiles::resizeEvent(QResizeEvent* event) {
    place();
    QWidget::resizeEvent(event);
}

void InspectorTiles::place() {
    const int columns = look_.columns;
    const double w = std::max(10.0, (width() - (columns - 1) * kTileGap) / columns);
    for (size_t i = 0; i < tiles_.size(); ++i) {
        const int c = int(i % size_t(columns)), r = int(i / size_t(columns));
        const double x = c * (w + kTileGap), y = r * (look_.height + kTileGap);
        const int left = int(std::lround(x)), top = int(std::lround(y));
        tiles_[i]->setGeometry(left, top, int(std::lround(x + w)) - left, int(std::lround(y + look_.height)) - top);
    }
}

void InspectorTiles::refresh() {
    const std::vector<bool> marked = selection_.marked ? selection_.marked() : std::vector<bool>{};
    for (size_t i = 0; i < tiles_.size(); ++i) tiles_[i]->setSelected(i < marked.size() && marked[i]);
    const size_t stop = tabStop();
    for (size_t i = 0; i < tiles_.size(); ++i) tiles_[i]->setFocusPolicy(i == stop ? Qt::TabFocus : Qt::NoFocus);
}

}  // namespace nimbalo
