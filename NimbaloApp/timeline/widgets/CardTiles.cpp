#include "NimbaloApp/timeline/widgets/CardTiles.h"

#include <QContextMenuEvent>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include "NimbaloApp/editing/Features.h"
#include "NimbaloApp/editing/cards/CardEdits.h"
#include "NimbaloApp/model/AppModel.h"
#include "NimbaloApp/timeline/AxisPreview.h"
#include "NimbaloApp/timeline/TimelinePanelMenus.h"
#include "NimbaloApp/timeline/widgets/ToolMenu.h"

namespace nimbalo {

namespace {

QColor cardColour(const ostrel::Rgb& c) { return QColor::fromRgbF(c.r, c.g, c.b); }

}  // namespace

CardTiles::CardTiles(Features& features, AxisPreview& preview, QWidget* parent)
    : QWidget(parent), f_(features), preview_(preview) {
    setAccessibleName("Cards");
}

void CardTiles::setScale(const TimelineScale& scale, double height) {
    scale_ = scale;
    height_ = height;
    resize(int(std::ceil(scale_.surfaceWidth())), int(height));
    update();
}

cardtiles::Tiles CardTiles::tiles() const {
    const auto t = preview_.times();
    return cardtiles::tiles(scale_, t.cards.content, t.cards.intro, t.cards.outro, t.trimStart, t.trimEnd, t.duration);
}

QRectF CardTiles::rectOf(const std::optional<cardtiles::Span>& span) const {
    if (!span) return {};
    return QRectF(scale_.surfaceX(0) + span->x, 0, span->width, height_);
}

QRectF CardTiles::introTile() const { return rectOf(tiles().intro); }
QRectF CardTiles::outroTile() const { return rectOf(tiles().outro); }

std::pair<QColor, QColor> CardTiles::colours() const {
    const auto cards = f_.model.cards();
    if (cards.colors) return {cardColour(cards.colors->top), cardColour(cards.colors->bottom)};
    const auto palette = preview_.query().palette();
    if (palette.size() == 2) return {cardColour(palette[0]), cardColour(palette[1])};
    return {QColor::fromRgbF(0.36f, 0.42f, 0.98f), QColor::fromRgbF(0.09f, 0.07f, 0.25f)};
}

void CardTiles::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const auto t = tiles();
    const auto [top, bottom] = colours();
    auto dissolve = [&](const std::optional<cardtiles::Span>& span, bool fadingIn) {
        const QRectF r = rectOf(span);
        if (r.width() <= 0) return;
        QLinearGradient g(r.topLeft(), r.topRight());
        QColor strong = top, clear = top;
        strong.setAlphaF(0.75f);
        clear.setAlphaF(0);
        g.setColorAt(0, fadingIn ? strong : clear);
        g.setColorAt(1, fadingIn ? clear : strong);
        QPainterPath path;
        path.addRoundedRect(r, 5, 5);
        p.fillPath(path, g);
    };
    const auto cards = f_.model.cards();
    auto tile = [&](const std::optional<cardtiles::Span>& span, ostrel::CardKind kind) {
        const QRectF r = rectOf(span);
        if (r.isEmpty()) return;
        QLinearGradient g(r.topLeft(), r.bottomLeft());
        g.setColorAt(0, top);
        g.setColorAt(1, bottom);
        QPainterPath path;
        path.addRoundedRect(r, 5, 5);
        p.fillPath(path, g);
        std::string headline = kind == ostrel::CardKind::intro ? cards.name : cards.outroHeadline();
        if (headline.find_first_not_of(" \t") == std::string::npos) headline = std::string(ostrel::title(kind));
        QFont font = p.font();
        font.setPixelSize(12);
        font.setWeight(QFont::DemiBold);
        p.setFont(font);
        p.setPen(Qt::white);
        p.drawText(r.adjusted(4, 0, -4, 0), Qt::AlignCenter,
                   p.fontMetrics().elidedText(QString::fromStdString(headline), Qt::ElideRight, int(r.width() - 8)));
        if (f_.model.selection() == Selection::cardOf(kind)) {
            p.setPen(QPen(palette().color(QPalette::Highlight), 2));
            p.drawRoundedRect(r.adjusted(1, 1, -1, -1), 5, 5);
        }
    };
    if (t.intro) {
        dissolve(t.introDissolve, true);
        tile(t.intro, ostrel::CardKind::intro);
    }
    if (t.outro) {
        dissolve(t.outroDissolve, false);
        tile(t.outro, ostrel::CardKind::outro);
    }
}

void CardTiles::mousePressEvent(QMouseEvent* event) {
    const QPointF at = event->position();
    for (bool intro : {true, false}) {
        const QRectF r = intro ? introTile() : outroTile();
        if (!r.contains(at)) continue;
        const auto kind = intro ? ostrel::CardKind::intro : ostrel::CardKind::outro;
        const bool edge = intro ? at.x() < r.left() + 8 : at.x() > r.right() - 8;
        if (edge) {
            drag_ = EdgeDrag{intro, event->globalPosition().x(), f_.model.cards().length(kind),
                             scale_.pointsPerSecond()};
        } else {
            open(kind);
        }
        update();
        return;
    }
    event->ignore();
}

void CardTiles::mouseMoveEvent(QMouseEvent* event) {
    if (!drag_) return;
    if (!drag_->started) {
        drag_->started = true;
        f_.model.checkpoint();
        preview_.pause();
    }
    const double v = cardtiles::dragged(drag_->intro, drag_->length, drag_->pointsPerSecond,
                                        event->globalPosition().x() - drag_->pressX);
    setCardLength(f_.model, drag_->intro ? ostrel::CardKind::intro : ostrel::CardKind::outro, v);
    update();
}

void CardTiles::mouseReleaseEvent(QMouseEvent*) {
    if (drag_ && drag_->started) showCard(f_.model, drag_->intro ? ostrel::CardKind::intro : ostrel::CardKind::outro);
    drag_.reset();
}

void CardTiles::open(ostrel::CardKind kind) {
    f_.model.select(Selection::cardOf(kind));
    showCard(f_.model, kind);
}

void CardTiles::contextMenuEvent(QContextMenuEvent* event) {
    for (const auto kind : {ostrel::CardKind::intro, ostrel::CardKind::outro}) {
        if (!(kind == ostrel::CardKind::intro ? introTile() : outroTile()).contains(event->pos())) continue;
        popupMenu(panelmenus::cardTile(f_, kind, [this, kind] { open(kind); }), this, event->globalPos());
        return;
    }
    event->ignore();
}

}  // namespace nimbalo
