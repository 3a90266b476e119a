// Colour chips: the title row's white, black and video colours, the named
// chips with their hover reports, and the strip of picked colours.
#include <gtest/gtest.h>

#include "../WidgetApp.h"

#include <optional>
#include <string>
#include <vector>

#include "BlocksEvents.h"
#include "BlocksRig.h"
#include "NimbaloApp/inspector/widgets/ColorWell.h"
#include "NimbaloApp/inspector/widgets/InspectorSwatches.h"
#include "NimbaloApp/inspector/widgets/PaletteSwatches.h"
#include "NimbaloApp/inspector/widgets/SwatchChip.h"
#include "NimbaloApp/inspector/widgets/SwatchRow.h"
#include "support/VirtualScheduler.h"

namespace nimbalo {
namespace {

using ostrel::Rgb;

class SwatchWidgets : public ::testing::Test {
protected:
    void SetUp() override { ensureWidgetApplication(); }

    std::vector<bool> selected(const SwatchRow& row) {
        std::vector<bool> out;
        for (size_t i = 0; i < row.count(); ++i) out.push_back(row.chip(i)->selected());
        return out;
    }

    blocks::PanelRig panel;
    std::vector<Rgb> palette;
    SwatchRow::Palette preview() {
        return [this] { return palette; };
    }
};

TEST_F(SwatchWidgets, ATitleRowOffersWhiteBlackThePreviewsColoursAndAWell) {
    Rgb chosen{1, 1, 1};
    SwatchRow row(QStringLiteral("Colour"), QStringLiteral("Text colour"), Binding<Rgb>::variable(chosen), preview(),
                  &panel.link);
    ASSERT_EQ(row.count(), 2u);
    ASSERT_NE(row.well(), nullptr);
    EXPECT_EQ(row.chip(0)->toolTip(), "Text colour: white");
    EXPECT_EQ(row.chip(1)->accessibleName(), "Text colour: black");
    EXPECT_EQ(row.well()->toolTip(), "Text colour: any colour");
    EXPECT_EQ(row.well()->accessibleName(), "Text colour");

    palette = {{0.8f, 0.2f, 0.1f}, {0.1f, 0.3f, 0.9f}};
    row.refresh();  // the preview's palette changed
    ASSERT_EQ(row.count(), 4u);
    EXPECT_EQ(row.chip(3)->toolTip(), "Text colour: from the video");
    EXPECT_EQ(row.chip(3)->color(), SwatchColors::color(palette[1]));

    row.chip(2)->click();
    EXPECT_EQ(chosen, palette[0]);
    EXPECT_EQ(selected(row), (std::vector<bool>{false, false, true, false}));
}

TEST_F(SwatchWidgets, ChipsWithinPointZeroThreeAreAllSelectedAndNoneWhenNothingIsThatClose) {
    palette = {{0.50f, 0.50f, 0.50f}, {0.51f, 0.50f, 0.50f}, {0.56f, 0.5f, 0.5f}};
    Rgb chosen{0.505f, 0.5f, 0.5f};
    SwatchRow row(QStringLiteral("Colour"), QStringLiteral("Text colour"), Binding<Rgb>::variable(chosen), preview(),
                  &panel.link);
    EXPECT_EQ(selected(row), (std::vector<bool>{false, false, true, true, false}));
    chosen = {0.3f, 0.3f, 0.3f};
    row.refresh();
    EXPECT_EQ(selected(row), (std::vector<bool>(5, false)));
}

TEST_F(SwatchWidgets, TheWellWritesTheColourItIsGivenAsAnEngineColour) {
    Rgb chosen{0, 0, 0};
    SwatchRow row(QStringLiteral("Colour"), QStringLiteral("Text colour"), Binding<Rgb>::variable(chosen), preview(),
                  &panel.link);
    row.well()->click();
    EXPECT_EQ(panel.log->color, QColor(Qt::black));
    panel.userPicks(QColor::fromRgbF(0.25f, 0.5f, 1.0f));
    EXPECT_NEAR(chosen.r, 0.25f, 1e-4);
    EXPECT_NEAR(chosen.b, 1.0f, 1e-4);
    EXPECT_FALSE(row.chip(1)->selected());
}

TEST_F(SwatchWidgets, NamedChipsMarkEqualValuesTogetherAndReportTheHoveredChip) {
    fakes::VirtualScheduler clock;
    std::string finish = "silver";
    std::vector<std::optional<std::string>> heard;
    const std::vector<SwatchItem<std::string>> items{{"silver", "Silver", QColor(200, 200, 205)},
                                                     {"black", "Black", Qt::black},
                                                     {"silver", "Also silver", Qt::gray}};
    std::unique_ptr<InspectorSwatches> row(InspectorSwatches::make<std::string>(
        std::nullopt, Binding<std::string>::variable(finish), items, {.size = 22, .centred = false}, std::nullopt,
        [&](const std::optional<std::string>& v) { heard.push_back(v); }, clock, &panel.link));
    EXPECT_TRUE(row->chip(0)->selected());
    EXPECT_FALSE(row->chip(1)->selected());
    EXPECT_TRUE(row->chip(2)->selected());
    EXPECT_EQ(row->well(), nullptr);
    EXPECT_EQ(row->row()->accessibleName(), "Colours");
    EXPECT_EQ(row->chip(0)->width(), 28);

    blocks::pointerEnters(row->chip(1));
    blocks::pointerLeaves(row->chip(1));
    blocks::pointerEnters(row->chip(0));
    clock.advance(0.2);
    EXPECT_EQ(heard, (std::vector<std::optional<std::string>>{"black", "silver"}));
    row->chip(1)->click();
    EXPECT_EQ(finish, "black");
    EXPECT_TRUE(row->chip(1)->selected());
}

TEST_F(SwatchWidgets, WithoutAHoverHandlerChipsStillShowTheirHoverRing) {
    int value = 1;
    const std::vector<SwatchItem<int>> items{{1, "One", Qt::red}, {2, "Two", Qt::blue}};
    QColor free = Qt::green;
    std::unique_ptr<InspectorSwatches> row(
        InspectorSwatches::make<int>(QStringLiteral("Finish"), Binding<int>::variable(value), items, {},
                                     Binding<QColor>::variable(free), {}, QtScheduler::shared(), &panel.link));
    SwatchChip* chip = row->chip(1);
    EXPECT_EQ(chip->ringColor().alpha(), 0);
    blocks::pointerEnters(chip);
    EXPECT_TRUE(chip->hovering());
    EXPECT_GT(chip->ringColor().alpha(), 0);
    EXPECT_FALSE(chip->onHover) << "no reports without a handler";
    ASSERT_NE(row->well(), nullptr);
    EXPECT_EQ(row->well()->toolTip(), "Finish: any colour");
    EXPECT_EQ(row->row()->accessibleName(), "Finish");
}

TEST_F(SwatchWidgets, ThePickedColoursStripHasADashACapsuleForTwoOrOnlyCircles) {
    struct Case {
        size_t n;
        bool dash, capsule;
        int width;
    };
    const Rgb c{0.2f, 0.6f, 0.4f};
    for (const Case& k : {Case{0, true, false, -1}, Case{1, false, false, 18},
                          Case{2, false, true, 18 * 2 + 4 + 4 + 34}, Case{3, false, false, 18 * 3 + 8}}) {
        SCOPED_TRACE(k.n);
        PaletteSwatches strip(std::vector<Rgb>(k.n, c));
        EXPECT_EQ(strip.strip().dash, k.dash);
        EXPECT_EQ(strip.strip().capsule, k.capsule);
        if (k.width > 0) {
            EXPECT_EQ(strip.sizeHint().width(), k.width);
        }
        EXPECT_EQ(strip.accessibleName(), "Colours picked from the video");
        EXPECT_TRUE(strip.testAttribute(Qt::WA_TransparentForMouseEvents));
    }
}

}  // namespace
}  // namespace nimbalo
