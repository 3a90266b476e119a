#include "NimbaloApp/notes/widgets/NotePointer.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

#include "NimbaloApp/editing/Features.h"
#include "NimbaloApp/model/ReduceMotion.h"
#include "NimbaloApp/notes/NoteActions.h"
#include "NimbaloApp/notes/NoteViews.h"
#include "NimbaloApp/notes/widgets/NoteKit.h"

namespace nimbalo {

using notes::Tone;

NotePointer::NotePointer(Features& window, CanvasPoints* points, CursorStack* cursors, QWidget* parent,
                         ReduceMotion* reduceMotion)
    : QWidget(parent),
      window_(window),
      points_(points),
      crosshair_(cursors, Qt::CrossCursor),
      reduceMotion_(reduceMotion) {
    fade_.setDuration(180);
    connect(&fade_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        peekOpacity_ = v.toDouble();
        update();
    });
    connect(&fade_, &QVariantAnimation::finished, this, [this] {
        if (!window_.notes.peek()) peekImage_ = QImage();
        refresh();
    });
    setObjectName("NotePointer");
    banner_ = new QWidget(this);
    banner_->setObjectName("noteBanner");
    banner_->setAttribute(Qt::WA_StyledBackground);
    banner_->setStyleSheet("QWidget#noteBanner { background: rgba(30,30,30,215); border-radius: 8px; }");
    auto* row = new QHBoxLayout(banner_);
    row->setContentsMargins(10, 5, 6, 5);
    row->setSpacing(8);
    auto* scope = new notes::SymbolView("scope", Tone::primary, QSize(13, 13), banner_);
    QPalette light = scope->palette();
    light.setColor(QPalette::WindowText, Qt::white);
    scope->setPalette(light);
    row->addWidget(scope);
    auto* text = new QLabel("Click what the note is about", banner_);
    text->setStyleSheet("color: white;");
    text->setFont(notes::sized(text->font(), 12));
    row->addWidget(text);
    cancel_ = new QPushButton("Cancel", banner_);
    cancel_->setFont(notes::sized(cancel_->font(), 11));
    connect(cancel_, &QPushButton::clicked, this, [this] { window_.notes.setPicking(false); });
    row->addWidget(cancel_);
    NoteSession& s = window_.notes;
    const auto again = [this] { refresh(); };
    watches_.on(s.bindablePicking(), again);
    watches_.on(s.bindableSpot(), again);
    watches_.on(s.bindablePeek(), [this] {
        followPeek();
        refresh();
    });
    refresh();
}

void NotePointer::followPeek() {
    const auto& peek = window_.notes.peek();
    const double target = peek ? 1 : 0;
    if (peek) {
        peekImage_ = peek->image;
        peekLabel_ = peek->label;
    }
    fade_.stop();
    if ((reduceMotion_ && reduceMotion_->enabled()) || peekImage_.isNull()) {
        peekOpacity_ = target;
        if (!peek) peekImage_ = QImage();
        return;
    }
    fade_.setStartValue(peekOpacity_);
    fade_.setEndValue(target);
    fade_.start();
}

void NotePointer::refresh() {
    const NoteSession& s = window_.notes;
    const bool picking = s.picking();
    setVisible(picking || s.spot() || !peekImage_.isNull());
    // While only the ring or the peek shows, clicks reach the canvas under it.
    setAttribute(Qt::WA_TransparentForMouseEvents, !picking);
    banner_->setVisible(picking);
    if (!picking) crosshair_.set(false);
    if (picking && underMouse()) crosshair_.set(true);
    placeBanner();
    raise();
    update();
}

void NotePointer::placeBanner() {
    banner_->adjustSize();
    banner_->move((width() - banner_->width()) / 2, 12);
}

void NotePointer::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeBanner();
}

std::optional<QRectF> NotePointer::ring() const {
    const auto& spot = window_.notes.spot();
    if (!spot) return std::nullopt;
    const notes::Marker m = notes::marker(*spot, width(), height());
    return QRectF(m.x, m.y, notes::Marker::kSize, notes::Marker::kSize);
}

void NotePointer::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (!peekImage_.isNull()) {
        p.save();
        p.setOpacity(peekOpacity_);
        p.drawImage(QRectF(rect()), peekImage_);
        const QString label = QString::fromStdString(peekLabel_);
        QFont f = notes::sized(font(), 12, QFont::DemiBold);
        p.setFont(f);
        const QFontMetrics m(f);
        const QRectF tag(10, 10, m.horizontalAdvance(label) + 18, m.height() + 10);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 153));
        p.drawRoundedRect(tag, tag.height() / 2, tag.height() / 2);
        p.setPen(Qt::white);
        p.drawText(tag, Qt::AlignCenter, label);
        p.restore();
    }
    if (const auto r = ring()) {
        const QColor accent = notes::toneColor(Tone::accent, palette());
        p.setPen(QPen(QColor(0, 0, 0, 102), 4));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(r->adjusted(1, 1, -1, -1));  // the shadow
        QColor fill = accent;
        fill.setAlphaF(0.18f);
        p.setBrush(fill);
        p.setPen(QPen(accent, 2));
        p.drawEllipse(r->adjusted(1, 1, -1, -1));
    }
}

void NotePointer::mousePressEvent(QMouseEvent* event) {
    if (!window_.notes.picking() || event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    notes::pick(window_, points_, event->position().x(), event->position().y(), width(), height());
    event->accept();
}

void NotePointer::enterEvent(QEnterEvent* event) {
    QWidget::enterEvent(event);
    crosshair_.set(window_.notes.picking());
}

void NotePointer::leaveEvent(QEvent* event) {
    QWidget::leaveEvent(event);
    crosshair_.set(false);
}

}  // namespace nimbalo
