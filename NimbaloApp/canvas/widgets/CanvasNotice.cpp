#include "NimbaloApp/canvas/widgets/CanvasNotice.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>

#include "NimbaloApp/kit/FloatingGlass.h"
#include "NimbaloApp/kit/Icons.h"

namespace nimbalo {

namespace {

constexpr int kSymbol = 15;
constexpr double kRoundedRadius = 8;

}  // namespace

CanvasNotice::CanvasNotice(Shape shape, QMargins padding, QWidget* parent)
    : QWidget(parent), shape_(shape), symbol_(new QLabel(this)), text_(new QLabel(this)) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(padding);
    row->setSpacing(6);
    row->addWidget(symbol_);
    row->addWidget(text_);
    QFont font = text_->font();
    font.setPointSizeF(11);
    text_->setFont(font);
    QPalette palette = text_->palette();
    palette.setColor(QPalette::WindowText, FloatingGlass::text());
    text_->setPalette(palette);
    setAttribute(Qt::WA_TranslucentBackground);
}

void CanvasNotice::setContent(const std::string& symbol, const QString& text) {
    // A symbol with neither a drawing nor a theme icon leaves no gap.
    symbol_->setVisible(Icons::has(symbol) || !Icons::themeName(symbol).empty());
    symbol_->setPixmap(Icons::pixmap(symbol, kSymbol, FloatingGlass::text(), devicePixelRatioF()));
    text_->setText(text);
    adjustSize();
}

QString CanvasNotice::text() const { return text_->text(); }

QPushButton* CanvasNotice::addButton(const QString& title, bool prominent) {
    auto* row = static_cast<QHBoxLayout*>(layout());
    row->addSpacing(4);
    auto* button = new QPushButton(title, this);
    button->setDefault(prominent);
    QFont font = button->font();
    font.setPointSizeF(10);
    button->setFont(font);
    row->addWidget(button);
    adjustSize();
    return button;
}

void CanvasNotice::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRectF box = QRectF(rect());
    if (shape_ == Shape::capsule) {
        FloatingGlass::paintCapsule(painter, box);
        return;
    }
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(box, kRoundedRadius, kRoundedRadius);
    painter.fillPath(path, QColor(46, 46, 50, 204));
}

}  // namespace nimbalo
