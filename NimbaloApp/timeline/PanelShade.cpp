#include "NimbaloApp/timeline/PanelShade.h"

#include <cmath>

#include "NimbaloApp/timeline/RulerLayout.h"

namespace nimbalo {

PanelShadeBands panelShadeBands(const std::vector<PanelRow>& rows, double height) {
    for (const PanelRow& r : rows) {
        if (r.kind != PanelRowKind::video) continue;
        // The lower shade paints nothing over its top ruler's height, so it
        // starts that much above the band's bottom.
        const double bottom = r.y + r.height;
        const double top = bottom - RulerLayout::kHeight;
        return {r.y, top, std::fmax(height - top, RulerLayout::kHeight)};
    }
    return {height, height, RulerLayout::kHeight};
}

}  // namespace nimbalo
