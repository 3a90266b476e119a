#include "NimbaloApp/kit/widgets/Segmented.h"

#include <QEvent>
#include <QFocusEvent>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>

#include <algorithm>
#include <cmath>
#include <utility>

#include "NimbaloApp/kit/ChoiceKeys.h"
#include "NimbaloApp/kit/widgets/KitLook.h"

namespace nimbalo {

namespace {

// The strip behind the segments: a capsule of the primary colour at 6 %.
class SegmentStrip : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        KitLook::fillCapsule(p, rect(), KitLook::faded(KitLook::primary(this), 0.06));
    }
};

}  // namespace

SegmentButton::SegmentButton(SegmentFace face, QWidget* parent) : QAbstractButton(parent), face_(std::move(face)) {
    setCheckable(true);
    setText(face_.title);
    setToolTip(face_.title);
    setAccessibleName(face_.title);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    setMinimumHeight(24);
    setFocusPolicy(Qt::NoFocus);  // the strip names its one tab stop
}

void SegmentButton::keyPressEvent(QKeyEvent* event) {
    if (ChoiceKeys::arrowOf(event->key()) && event->modifiers() == Qt::NoModifier) {
        if (onArrow && onArrow(event->key())) return;
        event->ignore();
        return;
    }
    QAbstractButton::keyPressEvent(event);  // Space chooses
}

void SegmentButton::focusInEvent(QFocusEvent* event) {
    QAbstractButton::focusInEvent(event);
    if (onFocus) onFocus();
    update();
}

void SegmentButton::focusOutEvent(QFocusEvent* event) {
    QAbstractButton::focusOutEvent(event);
    update();
}

double SegmentButton::titleSize() const {
    const QFont f = KitLook::font(this, 12, isChecked() ? QFont::DemiBold : QFont::Normal);
    return KitLook::fittingSize(this, face_.title, f, 12, width() - 8);
}

QSize SegmentButton::sizeHint() const {
    const QFontMetricsF m(KitLook::font(this, 12, QFont::DemiBold));
    const double w = face_.symbol.isEmpty() ? m.horizontalAdvance(face_.title) : 16;
    return QSize(int(std::ceil(w)) + 16, std::max(24, int(std::ceil(m.height())) + 8));
}

QSize SegmentButton::minimumSizeHint() const { return QSize(16, 24); }

void SegmentButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QColor primary = KitLook::primary(this);
    if (isChecked()) KitLook::fillCapsule(p, rect(), KitLook::faded(primary, 0.14));
    if (hasFocus()) {
        const QRectF r = QRectF(rect()).adjusted(1, 1, -1, -1);
        KitLook::strokeInside(p, r, r.height() / 2, KitLook::faded(KitLook::accent(this), 0.7), 2);
    }
    const QColor ink = isChecked() ? primary : KitLook::secondary(this);
    if (!face_.symbol.isEmpty()) {
        const QRectF square(QPointF(0, 0), QSizeF(14, 14));
        KitLook::drawSymbol(p, face_.symbol, square.translated(QRectF(rect()).center() - square.center()), ink,
                            face_.turn);
        return;
    }
    QFont f = KitLook::font(this, 12, isChecked() ? QFont::DemiBold : QFont::Normal);
    KitLook::setSize(f, this, titleSize());
    p.setFont(f);
    p.setPen(ink);
    const QRectF area = QRectF(rect()).adjusted(4, 0, -4, 0);
    p.drawText(area, Qt::AlignCenter | Qt::TextSingleLine, KitLook::elided(face_.title, f, area.width()));
}

Segmented::Segmented(std::vector<SegmentFace> faces, ChoiceBinding selection, QWidget* parent)
    : QWidget(parent), selection_(std::move(selection)), column_(new QVBoxLayout(this)), strip_(new SegmentStrip(this)) {
    column_->setContentsMargins(0, 0, 0, 0);
    column_->setSpacing(6);
    column_->addWidget(strip_);

    auto* row = new QHBoxLayout(strip_);
    row->setContentsMargins(2, 2, 2, 2);
    row->setSpacing(2);
    for (size_t i = 0; i < faces.size(); ++i) {
        auto* segment = new SegmentButton(std::move(faces[i]), strip_);
        row->addWidget(segment, 1);
        segments_.push_back(segment);
        connect(segment, &QAbstractButton::clicked, this, [this, i] {
            if (selection_.choose) selection_.choose(i);
            refresh();
        });
        segment->onArrow = [this, i](int key) { return moveFocus(i, key); };
        segment->onFocus = [this, i] {
            lastFocused_ = i;
            refresh();
        };
    }
    if (selection_.watch) {
        QPointer<Segmented> self(this);
        watch_ = selection_.watch([self] {
            if (self) self->refresh();
        });
    }
    refresh();
}

Segmented* Segmented::ofTitles(const std::vector<QString>& titles, std::function<int()> current,
                               std::function<void(int)> pick, QWidget* parent) {
    std::vector<SegmentFace> faces;
    for (const QString& title : titles) faces.push_back({title, {}, 0});
    ChoiceBinding selection;
    const size_t count = titles.size();
    selection.marked = [current = std::move(current), count] {
        std::vector<bool> out(count, false);
        const int at = current ? current() : -1;
        if (at >= 0 && size_t(at) < count) out[size_t(at)] = true;
        return out;
    };
    selection.choose = [pick = std::move(pick)](size_t i) {
        if (pick) pick(int(i));
    };
    return new Segmented(std::move(faces), std::move(selection), parent);
}

std::vector<bool> Segmented::marked() const {
    std::vector<bool> out;
    for (auto* segment : segments_) out.push_back(segment->isChecked());
    return out;
}

int Segmented::current() const {
    for (size_t i = 0; i < segments_.size(); ++i)
        if (segments_[i]->isChecked()) return int(i);
    return -1;
}

void Segmented::refresh() {
    const std::vector<bool> now = selection_.marked ? selection_.marked() : std::vector<bool>{};
    for (size_t i = 0; i < segments_.size(); ++i) {
        segments_[i]->setChecked(i < now.size() && now[i]);
        segments_[i]->update();
    }
    const size_t stop = tabStop();
    for (size_t i = 0; i < segments_.size(); ++i)
        segments_[i]->setFocusPolicy(i == stop ? Qt::TabFocus : Qt::NoFocus);
}

size_t Segmented::tabStop() const {
    for (size_t i = 0; i < segments_.size(); ++i)
        if (segments_[i]->hasFocus()) return i;
    return ChoiceKeys::tabStop(marked(), lastFocused_);
}

bool Segmented::moveFocus(size_t from, int key) {
    const auto arrow = ChoiceKeys::arrowOf(key);
    if (!arrow) return false;
    const auto to = ChoiceKeys::step(from, segments_.size(), int(segments_.size()), *arrow);
    if (!to) return *arrow == ChoiceKeys::Arrow::left || *arrow == ChoiceKeys::Arrow::right;  // up, down: the page's
    lastFocused_ = *to;
    refresh();
    segments_[*to]->setFocus(Qt::TabFocusReason);
    return true;
}

void Segmented::changeEvent(QEvent* event) {
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::ApplicationPaletteChange) {
        strip_->update();
        for (auto* segment : segments_) segment->update();
    }
    QWidget::changeEvent(event);
}

}  // namespace nimbalo
