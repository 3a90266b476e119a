#include "NimbaloApp/inspector/widgets/scene/TransitionTiles.h"

#include <QVBoxLayout>

#include "NimbaloApp/inspector/widgets/InspectorTiles.h"
#include "NimbaloApp/inspector/widgets/PanelSymbols.h"

namespace nimbalo {

TransitionTiles::TransitionTiles(Binding<TransitionChoice> selection, const std::string& noneTitle,
                                 OnHover onHover, QWidget* parent, Scheduler& scheduler)
    : QWidget(parent) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    std::vector<TileItem<TransitionChoice>> items;
    for (const auto& tile : TransitionTilesTable::tiles(noneTitle)) {
        const std::string symbol = tile.symbol;
        items.push_back({tile.value, tile.title, std::nullopt,
                         [symbol](QPainter& p, const QRectF& area, const QColor& ink, bool) {
                             PanelSymbols::paint(p, area, symbol, 15, ink);
                         }});
    }
    tiles_ = InspectorTiles::make<TransitionChoice>(QStringLiteral("Transitions"), std::move(selection), items,
                                                    InspectorTiles::Look{3, 52, false, true}, std::move(onHover),
                                                    scheduler, this);
    column->addWidget(tiles_);
}

}  // namespace nimbalo
