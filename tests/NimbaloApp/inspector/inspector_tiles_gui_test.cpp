// Picture tiles: what is marked, what a click writes, the hover reports an
// owner previews with, and the hover flag each picture is told.
#include <gtest/gtest.h>

#include "../WidgetApp.h"

#include <optional>
#include <string>
#include <vector>

#include "BlocksEvents.h"
#include "NimbaloApp/inspector/widgets/InspectorTiles.h"
#include "support/VirtualScheduler.h"

namespace nimbalo {
namespace {

using blocks::pointerEnters;
using blocks::pointerLeaves;
using TileReports = std::vector<std::optional<std::string>>;

class TileWidgets : public ::testing::Test {
protected:
    void SetUp() override { ensureWidgetApplication(); }

    std::vector<TileItem<std::string>> items(std::vector<std::string> values) {
        std::vector<TileItem<std::string>> out;
        for (const auto& v : values)
            out.push_back({v, "Tile " + v + std::to_string(out.size()), std::nullopt,
                           [this](QPainter&, const QRectF& area, const QColor&, bool hovered) {
                               drawnAreas.push_back(area);
                               drawnHovered.push_back(hovered);
                           }});
        return out;
    }
    std::unique_ptr<InspectorTiles> grid(std::string& chosen, std::vector<std::string> values,
                                         InspectorTiles::Look look = {}, bool hears = true) {
        std::function<void(const std::optional<std::string>&)> onHover;
        if (hears) onHover = [this](const std::optional<std::string>& v) { reports.push_back(v); };
        std::unique_ptr<InspectorTiles> g(
            InspectorTiles::make<std::string>(QStringLiteral("Studio lights"), Binding<std::string>::variable(chosen),
                                              items(std::move(values)), look, onHover, clock));
        g->resize(300, g->sizeHint().height());
        g->show();
        return g;
    }

    fakes::VirtualScheduler clock;
    TileReports reports;
    std::vector<QRectF> drawnAreas;
    std::vector<bool> drawnHovered;
};

TEST_F(TileWidgets, HoveringAThenBReportsAThenBAndNoNothingBetween) {
    std::string chosen = "a";
    auto g = grid(chosen, {"a", "b", "c"});
    pointerEnters(g->tile(0));
    pointerLeaves(g->tile(0));
    clock.advance(0.05);  // across the gap
    pointerEnters(g->tile(1));
    clock.advance(1);
    EXPECT_EQ(reports, (TileReports{"a", "b"}));
}

TEST_F(TileWidgets, LeavingTheGridReportsNothingAFifthOfASecondLater) {
    std::string chosen = "a";
    auto g = grid(chosen, {"a", "b"});
    pointerEnters(g->tile(1));
    pointerLeaves(g->tile(1));
    clock.advance(0.11);
    EXPECT_EQ(reports, (TileReports{"b"}));
    clock.advance(0.01);
    EXPECT_EQ(reports, (TileReports{"b", std::nullopt}));
}

TEST_F(TileWidgets, ClosingThePageWhileATileIsHoveredReportsNothingOnce) {
    std::string chosen = "a";
    auto g = grid(chosen, {"a", "b"});
    g->show();
    pointerEnters(g->tile(0));
    g->hide();
    g.reset();
    clock.advance(1);
    EXPECT_EQ(reports, (TileReports{"a", std::nullopt}));
}

TEST_F(TileWidgets, AClickWritesTheTilesValueAndEqualValuesAreMarkedTogether) {
    std::string chosen = "none of them";
    auto g = grid(chosen, {"a", "b", "a"});
    EXPECT_FALSE(g->tile(0)->selected() || g->tile(1)->selected() || g->tile(2)->selected());
    g->tile(2)->click();
    EXPECT_EQ(chosen, "a");
    EXPECT_TRUE(g->tile(0)->selected());
    EXPECT_FALSE(g->tile(1)->selected());
    EXPECT_TRUE(g->tile(2)->selected());
    EXPECT_EQ(g->tile(1)->toolTip(), "Tile b1");
    EXPECT_EQ(g->accessibleName(), "Studio lights");
}

TEST_F(TileWidgets, WithoutAHandlerTilesStillLightUpAndTellTheirPictures) {
    std::string chosen = "a";
    auto g = grid(chosen, {"a", "b"}, {}, false);
    pointerEnters(g->tile(1));
    EXPECT_TRUE(g->tile(1)->hovering());
    g->tile(1)->grab();
    ASSERT_FALSE(drawnHovered.empty());
    EXPECT_TRUE(drawnHovered.back());
    pointerLeaves(g->tile(1));
    clock.advance(1);
    EXPECT_TRUE(reports.empty());
}

TEST_F(TileWidgets, FewerTilesThanColumnsKeepTheColumnsEqual) {
    std::string chosen = "a";
    auto g = grid(chosen, {"a"}, {.columns = 3, .height = 50, .fills = false, .showsTitles = true});
    g->resize(316, g->height());  // three columns of 100 and two gaps of 8
    EXPECT_EQ(g->tile(0)->geometry(), QRect(0, 0, 100, 50));
    EXPECT_EQ(g->height(), 50);
    auto four = grid(chosen, {"a", "b", "c", "d"}, {.columns = 3, .height = 50, .fills = false, .showsTitles = true});
    EXPECT_EQ(four->height(), 108);
    auto none = grid(chosen, {});
    EXPECT_EQ(none->count(), 0u);
    EXPECT_EQ(none->accessibleName(), "Studio lights");
}

TEST_F(TileWidgets, ThePictureTakesTheTileLessTheCaptionsRoomOnlyWhenThereIsACaption) {
    std::string chosen = "a";
    struct Case {
        bool fills, titles;
        double bottomInset;
    };
    for (const Case& c : {Case{false, true, 12}, Case{false, false, 0}, Case{true, true, 0}, Case{true, false, 0}}) {
        auto g = grid(chosen, {"a"}, {.columns = 2, .height = 60, .fills = c.fills, .showsTitles = c.titles});
        const QRectF area = g->tile(0)->artRect();
        EXPECT_EQ(area.height(), 60 - c.bottomInset);
        EXPECT_EQ(area.width(), g->tile(0)->width());
    }
}

}  // namespace
}  // namespace nimbalo
