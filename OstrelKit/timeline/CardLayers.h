#pragma once
// Overlay layers around the cards: content layers moved behind the intro card
// and cut at the content's end, the layers of the two cards, and two rules of
// the title renderer's text layers.
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "OstrelKit/platform/Geometry.h"
#include "OstrelKit/records/InterfaceTypes.h"
#include "OstrelKit/timeline/CardSettings.h"

namespace ostrel {

// The card colours when neither the cards nor the caller give a pair.
inline constexpr CardColors builtInCardColors{{0.36f, 0.42f, 0.98f}, {0.09f, 0.07f, 0.25f}};

// Layers made in content time, placed on the output timeline: shifted by the
// lead and cut at the content's end; a layer left with no time is dropped.
std::vector<OverlayLayer> placed(const std::vector<OverlayLayer>& layers, const CardTiming& timing);

// The intro card's layers (0 to its length) followed by the outro card's
// (its start to the end). Colours: the cards' own, else the palette, else built in.
std::vector<OverlayLayer> cardLayers(const CardSettings& cards, Size frame, const CardTiming& timing,
                                     const std::optional<CardColors>& palette, float deviceSide,
                                     const TitleMeasure& measure);

// Every byte, colour and alpha alike, times `opacity`, truncated; 1 or more
// leaves the picture as drawn.
void fade(std::vector<uint8_t>& rgba, float opacity);

// The order of a line's letters: by the horizontal centres of their glyph
// boxes, smallest first, equal centres keeping their order.
std::vector<size_t> letterOrder(std::span<const float> centres);

}  // namespace ostrel
