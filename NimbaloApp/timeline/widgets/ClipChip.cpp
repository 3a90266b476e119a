#include "NimbaloApp/timeline/widgets/ClipChip.h"

#include <QFontMetricsF>
#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

#include "NimbaloApp/kit/Icons.h"
#include "NimbaloApp/timeline/widgets/AxisLook.h"

namespace nimbalo {

namespace {

constexpr double kChipPadX = 6;
constexpr double kChipPadY = 2;
constexpr double kChipSpacing = 5;
constexpr double kChipSymbol = 10;

QFont clipChipFont(QFont::Weight weight = QFont::Medium) { return AxisLook::digitsFont(10.5, weight); }

// One run of the capsule: a symbol or a text, with its colour.
struct ChipPart {
    bool symbol = false;
    QString text;  // the symbol's name, or the words
    QColor colour;
    bool bold = false;
};

std::vector<ChipPart> chipParts(const ClipChip& chip, const clipchip::Pill& p) {
    std::vector<ChipPart> parts;
    if (p.name) {
        parts.push_back({true, QString::fromStdString(chip.symbol), chip.symbolTint, false});
        parts.push_back({false, QString::fromStdString(*p.name), Qt::white, false});
    }
    if (p.length) {
        QColor dim(Qt::white);
        dim.setAlphaF(0.7f);
        parts.push_back({false, QString::fromStdString(clipchip::lengthText(chip.seconds)), dim, false});
    }
    if (chip.speed) parts.push_back({false, QString::fromStdString(*chip.speed), AxisLook::yellow(), true});
    QColor markColour(Qt::white);
    markColour.setAlphaF(0.8f);
    for (const auto& m : chip.marks) parts.push_back({true, QString::fromStdString(m), markColour, false});
    return parts;
}

double partWidth(const ChipPart& part) {
    if (part.symbol) return kChipSymbol;
    // Every cell measures its chip's three candidates on each paint: widths
    // are kept by font and text (the font's key, so a new font measures anew).
    static QHash<QString, double> widths;
    const QFont font = clipChipFont(part.bold ? QFont::DemiBold : QFont::Medium);
    const QString key = font.key() + QChar(0) + part.text;
    if (const auto it = widths.constFind(key); it != widths.constEnd()) return *it;
    if (widths.size() >= 4096) widths.clear();
    const double w = QFontMetricsF(font).horizontalAdvance(part.text);
    widths.insert(key, w);
    return w;
}

}  // namespace

QSizeF ClipChip::pill(const clipchip::Pill& candidate) const {
    if (!candidate.name && !candidate.length && !speed) return {0, 0};
    const auto parts = chipParts(*this, candidate);
    double w = 0;
    for (const auto& part : parts) w += partWidth(part);
    w += kChipSpacing * double(parts.size() - 1) + 2 * kChipPadX;
    return {std::ceil(w), std::ceil(QFontMetricsF(clipChipFont()).height() + 2 * kChipPadY)};
}

int ClipChip::chosen(double width) const {
    const auto pills = clipchip::candidates(name);
    std::array<double, 3> widths{};
    for (size_t i = 0; i < 3; ++i) widths[i] = pill(pills[i]).width() + leading + kTrailing;
    return clipchip::fitting(widths, width);
}

QRectF ClipChip::drawn(double width) const {
    const int c = chosen(width);
    if (c > 2) return {};
    const QSizeF size = pill(clipchip::candidates(name)[size_t(c)]);
    if (size.isEmpty()) return {};
    return {QPointF(leading, kTop), size};
}

void ClipChip::paint(QPainter& painter, QPointF origin, double width) const {
    const int c = chosen(width);
    if (c > 2) return;
    const auto candidate = clipchip::candidates(name)[size_t(c)];
    const QRectF box = drawn(width).translated(origin);
    if (box.isEmpty()) return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath capsule;
    capsule.addRoundedRect(box, box.height() / 2, box.height() / 2);
    painter.fillPath(capsule, QColor::fromRgbF(0, 0, 0, 0.72f));
    double x = box.left() + kChipPadX;
    const double mid = box.center().y();
    for (const auto& part : chipParts(*this, candidate)) {
        const double w = partWidth(part);
        if (part.symbol) {
            Icons::paint(painter, QRectF(x, mid - kChipSymbol / 2, kChipSymbol, kChipSymbol), part.text.toStdString(),
                         part.colour);
        } else {
            const QFont font = clipChipFont(part.bold ? QFont::DemiBold : QFont::Medium);
            const QFontMetricsF metrics(font);
            painter.setFont(font);
            painter.setPen(part.colour);
            painter.drawText(QPointF(x, mid - metrics.height() / 2 + metrics.ascent()), part.text);
        }
        x += w + kChipSpacing;
    }
    painter.restore();
}

}  // namespace nimbalo
