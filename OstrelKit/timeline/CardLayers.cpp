#include "OstrelKit/timeline/CardLayers.h"

#include <algorithm>
#include <numeric>

namespace ostrel {

std::vector<OverlayLayer> placed(const std::vector<OverlayLayer>& layers, const CardTiming& timing) {
    if (!(timing.intro > 0) && !(timing.outro > 0)) return layers;
    const double lead = timing.lead();
    std::vector<OverlayLayer> out;
    for (const auto& layer : layers) {
        const double start = layer.start + lead;
        const double end = std::min(layer.end, timing.content) + lead;
        if (!(start < end)) continue;
        out.push_back(layer);
        out.back().start = start;
        out.back().end = end;
    }
    return out;
}

std::vector<OverlayLayer> cardLayers(const CardSettings& cards, Size frame, const CardTiming& timing,
                                     const std::optional<CardColors>& palette, float deviceSide,
                                     const TitleMeasure& measure) {
    const CardColors colors = cards.colors ? *cards.colors : palette.value_or(builtInCardColors);
    std::vector<OverlayLayer> out;
    if (timing.intro > 0)
        out = measure.card(cards, CardKind::intro, colors, frame, 0, timing.intro, false, 0);
    if (timing.outro > 0) {
        auto outro = measure.card(cards, CardKind::outro, colors, frame, timing.outroStart(), timing.total(), true,
                                  deviceSide);
        out.insert(out.end(), std::make_move_iterator(outro.begin()), std::make_move_iterator(outro.end()));
    }
    return out;
}

void fade(std::vector<uint8_t>& rgba, float opacity) {
    if (opacity >= 1) return;
    const float o = opacity > 0 ? opacity : 0;  // a negative or NaN opacity hides the layer
    for (auto& byte : rgba) byte = uint8_t(float(byte) * o);
}

std::vector<size_t> letterOrder(std::span<const float> centres) {
    std::vector<size_t> order(centres.size());
    std::iota(order.begin(), order.end(), size_t(0));
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return centres[a] < centres[b]; });
    return order;
}

}  // namespace ostrel
