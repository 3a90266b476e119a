// The keyboard of tile grids and segment strips: one tab stop per row, the
// arrows move the focus, Space chooses the focused choice.
#include <gtest/gtest.h>

#include "../WidgetApp.h"

#include <string>
#include <vector>

#include "../shell/KitEvents.h"
#include "NimbaloApp/inspector/widgets/InspectorSegmented.h"
#include "NimbaloApp/inspector/widgets/InspectorTiles.h"
#include "support/VirtualScheduler.h"

namespace nimbalo {
namespace {

using kitevents::key;

// Shows `w` in an active window, so it can hold the keyboard focus.
void activateForKeys(QWidget* w) {
    w->show();
    w->activateWindow();
    QApplication::setActiveWindow(w);
}

TEST(ChoiceKeyboard, ArrowsWalkTheTilesAndSpaceChooses) {
    ensureWidgetApplication();
    fakes::VirtualScheduler clock;
    std::string chosen = "b";
    std::vector<TileItem<std::string>> items;
    for (const char* v : {"a", "b", "c", "d", "e", "f"}) items.push_back({v, v, std::nullopt, {}});
    std::unique_ptr<InspectorTiles> grid(InspectorTiles::make<std::string>(
        "Letters", Binding<std::string>::variable(chosen), items, {3, 40, false, true}, {}, clock));
    grid->resize(300, grid->sizeHint().height());
    activateForKeys(grid.get());

    // Only the marked tile takes Tab.
    EXPECT_EQ(grid->tabStop(), 1u);
    EXPECT_EQ(grid->tile(1)->focusPolicy(), Qt::TabFocus);
    EXPECT_EQ(grid->tile(0)->focusPolicy(), Qt::NoFocus);

    grid->tile(1)->setFocus(Qt::TabFocusReason);
    key(grid->tile(1), Qt::Key_Down);
    EXPECT_TRUE(grid->tile(4)->hasFocus());
    key(grid->tile(4), Qt::Key_Right);
    EXPECT_TRUE(grid->tile(5)->hasFocus());
    key(grid->tile(5), Qt::Key_Right);  // the edge: it stays
    EXPECT_TRUE(grid->tile(5)->hasFocus());
    EXPECT_EQ(chosen, "b");  // moving never chooses
    EXPECT_EQ(grid->tile(5)->focusPolicy(), Qt::TabFocus);
    EXPECT_EQ(grid->tile(1)->focusPolicy(), Qt::NoFocus);

    key(grid->tile(5), Qt::Key_Space, " ");
    EXPECT_EQ(chosen, "f");
    EXPECT_TRUE(grid->tile(5)->selected());
}

TEST(ChoiceKeyboard, LeftAndRightWalkTheSegmentsUpAndDownAreThePages) {
    ensureWidgetApplication();
    int chosen = 0;
    std::unique_ptr<InspectorSegmented> strip(InspectorSegmented::make<int>(
        QString("Lighting"), Binding<int>::variable(chosen),
        std::vector<SegmentItem<int>>{{0, "Auto", "", 0}, {1, "Day", "", 0}, {2, "Golden", "", 0}}));
    strip->resize(300, strip->sizeHint().height());
    activateForKeys(strip.get());
    strip->segment(0)->setFocus(Qt::TabFocusReason);
    key(strip->segment(0), Qt::Key_Right);
    key(strip->segment(1), Qt::Key_Right);
    EXPECT_TRUE(strip->segment(2)->hasFocus());
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QApplication::sendEvent(strip->segment(2), &down);
    EXPECT_FALSE(down.isAccepted());  // left for the page to scroll
    key(strip->segment(2), Qt::Key_Left);
    key(strip->segment(1), Qt::Key_Space, " ");
    EXPECT_EQ(chosen, 1);
    EXPECT_EQ(strip->marked(), (std::vector<bool>{false, true, false}));
}

}  // namespace
}  // namespace nimbalo
