#include "NimbaloApp/kit/widgets/SymbolSets.h"

#include <QFont>
#include <QString>

#include <algorithm>

namespace nimbalo::SymbolSets {

bool numberKit(QPainter& p, const QRectF& square, std::string_view name, const QColor& ink) {
    // The number kit's other symbols are all bundled.
    if (name != "bold" && name != "italic") return false;
    const double unit = std::min(square.width(), square.height()) / 24;
    QFont f("DejaVu Sans");
    f.setPixelSize(std::max(1, int(19 * unit)));
    f.setBold(name == "bold");
    f.setItalic(name == "italic");
    p.save();
    p.setFont(f);
    p.setPen(ink);
    p.drawText(square, Qt::AlignCenter, name == "bold" ? "B" : "I");
    p.restore();
    return true;
}

}  // namespace nimbalo::SymbolSets
