#include "NimbaloApp/timeline/widgets/LaneLabelGlyphs.h"

#include <QPainter>
#include <QString>

#include <string>

#include "NimbaloApp/kit/Icons.h"
#include "NimbaloApp/kit/widgets/KitLook.h"
#include "NimbaloApp/kit/widgets/SymbolSets.h"

namespace nimbalo {

QIcon symbolIcon(std::string_view symbol, const QColor& colour, int) {
    if (Icons::has(symbol) || !SymbolSets::hasLaneGlyph(symbol)) return Icons::icon(symbol, colour);
    // An unset colour resolves when painted, so the glyph takes the palette's
    // text colour of the moment rather than one fixed when the icon was made.
    return Icons::drawnIcon(
        [name = std::string(symbol)](QPainter& p, const QRectF& box, const QColor& ink) {
            p.save();
            p.setRenderHint(QPainter::Antialiasing);
            KitLook::drawSymbol(p, QString::fromStdString(name), box, ink, kLabelSymbolPen);
            p.restore();
        },
        colour);
}

}  // namespace nimbalo
