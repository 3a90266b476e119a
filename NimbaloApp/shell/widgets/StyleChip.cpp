#include "NimbaloApp/shell/widgets/StyleChip.h"

#include <QPainter>

#include "NimbaloApp/editing/Features.h"
#include "NimbaloApp/kit/FloatingGlass.h"
#include "NimbaloApp/kit/Icons.h"
#include "NimbaloApp/model/AppModel.h"

namespace nimbalo {

namespace {

constexpr int kChipPadX = 10;
constexpr int kChipPadY = 5;
constexpr int kChipSpacing = 6;
constexpr int kChipSymbol = 14;

QFont chipFont(QFont font) {
    font.setPixelSize(12);
    return font;
}

}  // namespace

StyleChip::StyleChip(Features& window, QWidget* parent) : QAbstractButton(parent), window_(window) {
    setObjectName("StyleChip");
    setCursor(Qt::PointingHandCursor);
    setToolTip(QString::fromStdString(styleChipHelp()));
    setAttribute(Qt::WA_Hover);
    AppModel& m = window.model;
    watches_.on(m.bindableScene(), [this] { refresh(); });
    watches_.on(m.bindableMotion(), [this] { refresh(); });
    watches_.on(m.bindableStyle(), [this] { refresh(); });
    watches_.on(m.bindableBackgroundMode(), [this] { refresh(); });
    watches_.on(m.bindableColor1(), [this] { refresh(); });
    watches_.on(m.bindableColor2(), [this] { refresh(); });
    connect(this, &QAbstractButton::clicked, this, [this] { window_.modes.switchMode(AppMode::style); });
    refresh();
}

void StyleChip::refresh() {
    chip_ = styleChipText(window_);
    setText(QString::fromStdString(chip_.text));
    setAccessibleName(text());
    updateGeometry();
    resize(sizeHint());
    update();
}

QSize StyleChip::sizeHint() const {
    const QFontMetrics metrics(chipFont(font()));
    const int w = kChipPadX + kChipSymbol + kChipSpacing + metrics.horizontalAdvance(text()) + kChipPadX;
    const int h = std::max(kChipSymbol, metrics.height()) + 2 * kChipPadY;
    return QSize(w, h);
}

void StyleChip::enterEvent(QEnterEvent* event) {
    QAbstractButton::enterEvent(event);
    hovered_ = true;
    update();
}

void StyleChip::leaveEvent(QEvent* event) {
    QAbstractButton::leaveEvent(event);
    hovered_ = false;
    update();
}

void StyleChip::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QRect c = rect();
    FloatingGlass::paintCapsule(p, c, hovered_ || isDown());
    const QRectF symbol(c.left() + kChipPadX, c.center().y() - kChipSymbol / 2.0 + 0.5, kChipSymbol, kChipSymbol);
    Icons::paint(p, symbol, chip_.symbol, FloatingGlass::text());
    p.setFont(chipFont(font()));
    p.setPen(FloatingGlass::text());
    const QRect textBox(int(symbol.right()) + kChipSpacing, c.top(), c.right() - int(symbol.right()) - kChipSpacing, c.height());
    p.drawText(textBox, Qt::AlignVCenter | Qt::AlignLeft, text());
}

}  // namespace nimbalo
