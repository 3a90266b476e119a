// Where the panel's trim shade falls around the video row's own darkening.
#include <gtest/gtest.h>

#include "NimbaloApp/timeline/PanelShade.h"

namespace nimbalo {
namespace panel_shade_test {

using RowK = PanelRowKind;

TEST(PanelShade, StopsAtTheVideoBandAndResumesUnderIt) {
    struct Case {
        const char* what;
        std::vector<PanelRow> rows;
        double height;
        PanelShadeBands bands;
    };
    const std::vector<Case> cases{
        // ruler 0-28, one event row 36-60, video 68-132, audio 140-164
        {"plain", {{RowK::ruler, 0, 0, 28}, {RowK::event, 0, 36, 24}, {RowK::video, 0, 68, 64}, {RowK::audio, 0, 140, 24}},
         164, {68, 104, 60}},
        // the tap row under the band is the panel's to shade
        {"with taps",
         {{RowK::ruler, 0, 0, 28}, {RowK::event, 0, 36, 24}, {RowK::video, 0, 68, 64}, {RowK::taps, 0, 132, 16},
          {RowK::audio, 0, 156, 24}},
         180, {68, 104, 76}},
        // nothing under the band: the lower shade keeps its ruler-high empty top
        {"video last", {{RowK::ruler, 0, 0, 28}, {RowK::event, 0, 36, 24}, {RowK::video, 0, 68, 64}}, 132, {68, 104, 28}},
        {"no video row", {{RowK::ruler, 0, 0, 28}, {RowK::event, 0, 36, 24}}, 60, {60, 60, 28}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto b = panelShadeBands(c.rows, c.height);
        EXPECT_EQ(b, c.bands);
        // The lower shade paints from its ruler height down: exactly from the band's bottom.
        for (const auto& r : c.rows) {
            if (r.kind == RowK::video) { EXPECT_EQ(b.belowTop + 28, r.y + r.height); }
        }
    }
}

}  // namespace panel_shade_test
}  // namespace nimbalo
