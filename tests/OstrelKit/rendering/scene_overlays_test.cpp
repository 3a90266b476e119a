// An overlay list made for a span of output time holds the layers of the
// whole list that show in it, drawn alike, and none of the others.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "OstrelKit/overlay/CaptionRenderer.h"
#include "OstrelKit/rendering/SceneSetup.h"
#include "OstrelKit/timeline/CardLayers.h"
#include "support/GuiApp.h"

using namespace ostrel;

namespace {

struct SceneItems {
    std::vector<Title> titles;
    std::vector<Callout> callouts;
    CaptionTrack captions;
    CardSettings cards;
    CardTiming timing{60, 2.5, 0};
    double trimStart = 4;
};

SceneItems sceneItems() {
    SceneItems s;
    for (int i = 0; i < 30; ++i) {
        Title t;
        t.text = "Title " + std::to_string(i);
        t.start = 2.0 * i;
        t.duration = 1.5;
        s.titles.push_back(t);
    }
    for (int i = 0; i < 8; ++i)
        s.callouts.push_back(Callout::make("Tap " + std::to_string(i), {0.3, 0.4, 0.3, 0.1}, 7.0 * i, 2.5,
                                           CalloutStyle{}));
    s.captions.enabled = true;
    for (int i = 0; i < 40; ++i)
        s.captions.cues.push_back(CaptionCue::make(Uuid::random(), s.trimStart + 1.5 * i, s.trimStart + 1.5 * i + 1.2,
                                                   "Cue number " + std::to_string(i)));
    s.cards.name = "Trevanta";
    s.cards.intro = true;
    s.cards.duration = s.timing.intro;
    return s;
}

SceneSetup::Overlays overlaysOf(const SceneItems& s, const std::optional<SceneSetup::OverlaySpan>& during) {
    const Size frame{640, 360};
    const CaptionTrack cues =
        during ? SceneSetup::cuesDuring(s.captions, s.trimStart, s.timing.lead(), *during) : s.captions;
    const auto captions = placed(CaptionRenderer::layers(cues, frame.width, frame.height, s.trimStart), s.timing);
    return SceneSetup::overlays(s.titles, captions, s.callouts, s.cards, s.timing, frame, {{0, 0, 1, 1}, 0.46},
                                std::nullopt, 0, during);
}

}  // namespace

TEST(SceneOverlays, ASpanHoldsTheLayersThatShowInItAsTheWholeListHasThem) {
    ensureGuiApplication();
    const SceneItems items = sceneItems();
    // Qt's glyph cache lets a text's first picture differ from later ones:
    // the whole list is drawn once before.
    overlaysOf(items, std::nullopt);
    const auto whole = overlaysOf(items, std::nullopt);
    SceneItems cardsOnly = items;
    cardsOnly.titles.clear();
    cardsOnly.callouts.clear();
    cardsOnly.captions.cues.clear();
    const size_t cardLayers = overlaysOf(cardsOnly, std::nullopt).layers.size();
    ASSERT_GT(cardLayers, 0u);
    for (const SceneSetup::OverlaySpan span : {SceneSetup::OverlaySpan{0, 3}, SceneSetup::OverlaySpan{20.2, 27.4},
                                              SceneSetup::OverlaySpan{55, 58}, SceneSetup::OverlaySpan{500, 510}}) {
        SCOPED_TRACE(std::to_string(span.from) + " to " + std::to_string(span.to));
        const auto part = overlaysOf(items, span);
        // The layers of the whole list that show in the span, in its order;
        // a leader line points to its own label wherever that now stands.
        // The cards' layers, last in the list, all stay.
        std::map<uint32_t, uint32_t> moved;
        std::vector<OverlayLayer> want;
        for (size_t i = 0; i < whole.layers.size(); ++i) {
            const OverlayLayer& l = whole.layers[i];
            if (i < whole.layers.size() - cardLayers && !span.meets(l.start, l.end)) continue;
            moved[uint32_t(i)] = uint32_t(want.size());
            want.push_back(l);
        }
        for (OverlayLayer& l : want)
            if (l.lineTo) l.lineTo = moved.at(*l.lineTo);
        ASSERT_EQ(part.layers.size(), want.size());
        for (size_t i = 0; i < want.size(); ++i) EXPECT_TRUE(part.layers[i] == want[i]) << "layer " << i;
        EXPECT_EQ(part.highlights, whole.highlights);  // marks carry no pictures: all of them
    }
    EXPECT_GT(whole.layers.size(), 80u);
}
