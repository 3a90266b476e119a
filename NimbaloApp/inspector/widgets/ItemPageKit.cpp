#include "NimbaloApp/inspector/widgets/ItemPageKit.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "NimbaloApp/inspector/widgets/InspectorButtons.h"
#include "NimbaloApp/inspector/widgets/ValueSlider.h"
#include "NimbaloApp/kit/widgets/KitLook.h"

namespace nimbalo {

RebuiltPart::RebuiltPart(QWidget* parent) : QWidget(parent), column_(new QVBoxLayout(this)) {
    column_->setContentsMargins(0, 0, 0, 0);
    column_->setSpacing(0);
}

bool RebuiltPart::show(const std::string& key, const std::function<QWidget*(QWidget*)>& make) {
    if (made_ && key == key_) return false;
    made_ = true;
    key_ = key;
    if (current_) {
        // It may be the control whose write brought us here.
        current_->hide();
        current_->deleteLater();
        current_ = nullptr;
    }
    current_ = make(this);
    if (current_) column_->addWidget(current_);
    setVisible(current_ != nullptr);
    return true;
}

SymbolGlyph::SymbolGlyph(const QString& symbol, int size, QWidget* parent) : QWidget(parent), symbol_(symbol) {
    setFixedSize(size, size);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void SymbolGlyph::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor ink = ink_.isValid() ? ink_ : KitLook::secondary(this);
    const QRectF r = QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5);
    if (KitLook::drawSymbol(p, symbol_, r, ink)) return;
    p.setPen(QPen(ink, 1.3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    const QPointF c = r.center();
    const double a = r.width() * 0.22;
    if (symbol_ == "plus.viewfinder") {
        // Four corner brackets round a plus.
        const double k = r.width() * 0.28;
        for (const QPointF corner : {r.topLeft(), r.topRight(), r.bottomLeft(), r.bottomRight()}) {
            const double dx = corner.x() < c.x() ? k : -k;
            const double dy = corner.y() < c.y() ? k : -k;
            p.drawLine(corner, corner + QPointF(dx, 0));
            p.drawLine(corner, corner + QPointF(0, dy));
        }
        p.drawLine(c - QPointF(a, 0), c + QPointF(a, 0));
        p.drawLine(c - QPointF(0, a), c + QPointF(0, a));
    } else if (symbol_ == "text.badge.plus") {
        // Lines of text with a plus at their end.
        const double w = r.width();
        p.drawLine(QPointF(r.left(), r.top() + w * 0.2), QPointF(r.left() + w * 0.55, r.top() + w * 0.2));
        p.drawLine(QPointF(r.left(), r.top() + w * 0.5), QPointF(r.left() + w * 0.45, r.top() + w * 0.5));
        p.drawLine(QPointF(r.left(), r.top() + w * 0.8), QPointF(r.left() + w * 0.45, r.top() + w * 0.8));
        const QPointF plus(r.right() - w * 0.2, r.top() + w * 0.65);
        p.drawLine(plus - QPointF(w * 0.2, 0), plus + QPointF(w * 0.2, 0));
        p.drawLine(plus - QPointF(0, w * 0.2), plus + QPointF(0, w * 0.2));
    } else {
        p.drawEllipse(r.adjusted(1.5, 1.5, -1.5, -1.5));
    }
}

InspectorPillButton* symbolPill(const QString& symbol, const QString& title, QWidget* parent) {
    auto* pill = new InspectorPillButton(QString(), Qt::AlignCenter, parent);
    pill->setAccessibleName(title);
    auto* row = new QHBoxLayout(pill);
    row->setContentsMargins(12, 0, 12, 0);
    row->setSpacing(6);
    row->addStretch(1);
    auto* glyph = new SymbolGlyph(symbol, 14, pill);
    glyph->setInk(KitLook::primary(pill));
    row->addWidget(glyph);
    auto* label = new QLabel(title, pill);
    label->setFont(KitLook::font(pill, 13));
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(label);
    row->addStretch(1);
    return pill;
}

RebuiltPart* rebuiltPage(QWidget* page) {
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* part = new RebuiltPart(page);
    column->addWidget(part);
    column->addStretch(1);
    return part;
}

ValueSlider* pageSlider(const QString& title, Binding<float> value, ValueRange range, SliderFormat format,
                        std::optional<float> reset, QWidget* parent, const QString& help) {
    ValueSlider::Setup setup;
    setup.title = title;
    setup.value = std::move(value);
    setup.range = range;
    setup.format = format;
    setup.defaultValue = reset;
    auto* slider = new ValueSlider(std::move(setup), KitSeams{}, parent);
    if (!help.isEmpty()) slider->setToolTip(help);
    return slider;
}

InspectorDeleteButton* addDeleteRow(QVBoxLayout* column, QWidget* page, std::function<void()> action) {
    auto* deleteRow = new QWidget(page);
    auto* line = new QHBoxLayout(deleteRow);
    line->setContentsMargins(16, 12, 16, 16);
    auto* button = new InspectorDeleteButton(QString(), deleteRow);
    QObject::connect(button, &QAbstractButton::clicked, page, std::move(action));
    line->addWidget(button);
    line->addStretch(1);
    column->addWidget(deleteRow);
    return button;
}

}  // namespace nimbalo
