// Content layers placed behind the intro card, the card layers, and the text
// layer rules of fading and letter order.
#include <gtest/gtest.h>

#include "FakeTitleMeasure.h"
#include "OstrelKit/timeline/CardLayers.h"

using namespace ostrel;

namespace {

OverlayLayer span(double start, double end) {
    OverlayLayer l;
    l.start = start, l.end = end;
    l.x = float(start);  // tells the layers apart
    return l;
}

std::vector<std::pair<double, double>> times(const std::vector<OverlayLayer>& layers) {
    std::vector<std::pair<double, double>> out;
    for (const auto& l : layers) out.push_back({l.start, l.end});
    return out;
}

}  // namespace

TEST(CardLayers, ContentLayersPlacedBetweenTheCards) {
    using Times = std::vector<std::pair<double, double>>;
    struct Case {
        CardTiming timing;
        std::vector<OverlayLayer> in;
        Times out;
    };
    const Case cases[] = {
        {CardTiming(10, 0, 0), {span(8, 12), span(10, 11)}, {{8, 12}, {10, 11}}},  // no cards: untouched
        {CardTiming(10, 2.5, 0), {span(1, 4), span(8, 12), span(10, 11)}, {{3, 6}, {10, 12}}},
        {CardTiming(10, 0.3, 3), {span(9, 12)}, {{9, 10}}},
        {CardTiming(10, 0, 3), {span(4, 4), span(2, 3)}, {{2, 3}}},
    };
    for (const auto& c : cases) EXPECT_EQ(times(placed(c.in, c.timing)), c.out);
    // Everything but the times passes through, in order.
    auto kept = placed({span(1, 2), span(3, 4)}, CardTiming(10, 2.5, 0));
    EXPECT_EQ(kept[1].x, 3.0f);
}

TEST(CardLayers, CardLayersInTheirColoursAndTimes) {
    fakes::FakeTitleMeasure measure;
    measure.layers = {fakes::layerAt(0.5f, 0.1f)};
    CardSettings cards;
    const Size frame{1080, 1920};
    const CardTiming timing(10, 2.5, 3);
    const CardColors palette{{1, 0, 0}, {0, 0, 1}};

    auto layers = cardLayers(cards, frame, timing, std::nullopt, 0.2f, measure);
    ASSERT_EQ(measure.calls.size(), 2u);
    EXPECT_EQ(times(layers), (std::vector<std::pair<double, double>>{{0, 2.5}, {11.4, 14.4}}));
    const auto& intro = measure.calls[0];
    const auto& outro = measure.calls[1];
    EXPECT_EQ(intro.kind, CardKind::intro);
    EXPECT_FALSE(intro.entering);
    EXPECT_EQ(intro.deviceSide, 0);
    EXPECT_EQ(intro.colors, builtInCardColors);
    EXPECT_EQ(builtInCardColors, (CardColors{{0.36f, 0.42f, 0.98f}, {0.09f, 0.07f, 0.25f}}));
    EXPECT_EQ(outro.kind, CardKind::outro);
    EXPECT_TRUE(outro.entering);
    EXPECT_EQ(outro.deviceSide, 0.2f);
    EXPECT_EQ(outro.frame, frame);

    measure.calls.clear();
    cardLayers(cards, frame, timing, palette, 0, measure);
    EXPECT_EQ(measure.calls[0].colors, palette);
    cards.colors = CardColors{{0, 1, 0}, {0, 0, 0}};
    measure.calls.clear();
    cardLayers(cards, frame, timing, palette, 0, measure);
    EXPECT_EQ(measure.calls[1].colors, *cards.colors);  // the cards' own colours win

    measure.calls.clear();
    EXPECT_EQ(times(cardLayers(cards, frame, CardTiming(10, 0, 3), std::nullopt, 0, measure)),
              (std::vector<std::pair<double, double>>{{9.4, 12.4}}));
    EXPECT_EQ(measure.calls.size(), 1u);
    EXPECT_TRUE(cardLayers(cards, frame, CardTiming(10, 0, 0), std::nullopt, 0, measure).empty());
}

TEST(CardLayers, FadingAndLetterOrder) {
    struct Case {
        uint8_t byte;
        float opacity;
        uint8_t faded;
    };
    for (const Case& c : {Case{255, 0.85f, 216}, Case{255, 0.8f, 204}, Case{1, 0.5f, 0}, Case{200, 1.0f, 200},
                          Case{200, 1.5f, 200}, Case{200, -1, 0}}) {
        std::vector<uint8_t> rgba{c.byte, c.byte, c.byte, c.byte};
        fade(rgba, c.opacity);
        EXPECT_EQ(rgba, std::vector<uint8_t>(4, c.faded)) << int(c.byte) << " " << c.opacity;
    }
    const float centres[] = {0.5f, 0.1f, 0.5f, 0.3f};
    EXPECT_EQ(letterOrder(centres), (std::vector<size_t>{1, 3, 0, 2}));
}
