#pragma once
// Where the panel's trim shade falls: over every row under the ruler but
// the video row's band, which darkens its trimmed-off parts itself, so each
// band is darkened once. Heights are the shade widgets' own: each paints
// from the ruler's height down to its bottom (content y, under the top inset).
#include <vector>

#include "NimbaloApp/timeline/PanelLayout.h"

namespace nimbalo {

struct PanelShadeBands {
    double aboveHeight = 0;  // the upper shade: from y 0 to here
    double belowTop = 0;     // the lower shade's top
    double belowHeight = 0;  // and its height
    bool operator==(const PanelShadeBands&) const = default;
};

// For the rows of the content and its height `height`; without a video row
// the upper shade covers everything and the lower one nothing.
PanelShadeBands panelShadeBands(const std::vector<PanelRow>& rows, double height);

}  // namespace nimbalo
