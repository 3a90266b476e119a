// Selecting on the event row: the selection each bar stands for, clicks with
// and without Shift/Command, grouped blur bars, and the rubber-band marquee.
#include <gtest/gtest.h>

#include "EventRig.h"
#include "NimbaloApp/timeline/EventSelection.h"

namespace nimbalo {
namespace event_selection_test {

using ostrel::Uuid;
using test::EventRig;

// The selection's items in any order (the model makes the last one given its primary).
::testing::AssertionResult holds(const std::vector<Selection>& got, const std::vector<Selection>& want) {
    bool same = got.size() == want.size();
    for (const auto& w : want) same = same && std::find(got.begin(), got.end(), w) != got.end();
    if (same) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << got.size() << " items selected, " << want.size() << " expected";
}

TEST(EventSelection, EachKindSelectsItsOwnCase) {
    EventRig rig;
    const std::vector<std::pair<Uuid, Selection::Kind>> items = {
        {rig.title(0, 1), Selection::Kind::title},      {rig.callout(0, 1), Selection::Kind::callout},
        {rig.caption(0, 1), Selection::Kind::caption},  {rig.shot(0, 1), Selection::Kind::shot},
        {rig.keyMove(0, 1, {0, 1}, true), Selection::Kind::shot},
        {rig.rotation(0), Selection::Kind::rotation},   {rig.fold(0), Selection::Kind::fold},
        {rig.censor(0, 1), Selection::Kind::censor}};
    for (const auto& [id, kind] : items)
        EXPECT_EQ(EventSelection::selection(rig.bar(id)), Selection::of(kind, id));
}

TEST(EventSelection, ClicksSelectOrToggleAndAGroupedBarActsAsAWhole) {
    EventRig rig;
    const auto t = rig.title(0, 1);
    const auto a = rig.censor(1, 4);
    const auto b = rig.censor(4.1, 5);
    const auto c = rig.censor(5.05, 6);
    const auto group = rig.bar(a);
    ASSERT_EQ(group.members.size(), 3u);
    const std::vector<Selection> blurs = {Selection::censor(a), Selection::censor(b), Selection::censor(c)};

    EventSelection::select(rig.m(), group, false);
    EXPECT_TRUE(holds(rig.m().allSelected(), blurs));
    EXPECT_TRUE(EventSelection::isSelected(rig.m(), group));

    EventSelection::select(rig.m(), rig.bar(t), true);
    EXPECT_EQ(rig.m().allSelected().size(), 4u);
    EventSelection::select(rig.m(), group, true);
    EXPECT_TRUE(holds(rig.m().allSelected(), std::vector<Selection>{Selection::title(t)}));
    EventSelection::select(rig.m(), group, true);
    auto all = std::vector<Selection>{Selection::title(t)};
    all.insert(all.end(), blurs.begin(), blurs.end());
    EXPECT_TRUE(holds(rig.m().allSelected(), all));
    EventSelection::select(rig.m(), rig.bar(t), true);
    EXPECT_TRUE(holds(rig.m().allSelected(), blurs));

    // One member selected shows the whole bar selected.
    rig.m().select(Selection::censor(b));
    EXPECT_TRUE(EventSelection::isSelected(rig.m(), group));
    EventSelection::select(rig.m(), rig.bar(t), false);
    EXPECT_TRUE(holds(rig.m().allSelected(), std::vector<Selection>{Selection::title(t)}));
}

TEST(EventSelection, AMenuCommandSelectsAnUnselectedBarFirst) {
    EventRig rig;
    const auto t = rig.title(0, 1);
    const auto u = rig.title(2, 1);
    rig.m().setSelection({Selection::title(t), Selection::title(u)});
    EventSelection::selectForMenu(rig.m(), rig.bar(t));
    EXPECT_EQ(rig.m().allSelected().size(), 2u);
    const auto v = rig.title(5, 1);
    EventSelection::selectForMenu(rig.m(), rig.bar(v));
    EXPECT_TRUE(holds(rig.m().allSelected(), std::vector<Selection>{Selection::title(v)}));
}

TEST(EventGeometry, RowsAndHitRectangles) {
    EXPECT_EQ(EventGeometry::height(1), 24);
    EXPECT_EQ(EventGeometry::height(3), 80);
    EXPECT_EQ(EventGeometry::rowCount({}), 1);
    const auto scale = TimelineScale::make(10, 1000);
    TimelineEvent e;
    e.start = 2;
    e.end = 2.05;
    e.row = 2;
    EXPECT_EQ(EventGeometry::hitRect(scale, e), (EventGeometry::Rect{200, 56, 14, 24}));
}

struct MarqueeRig : EventRig {
    TimelineScale scale = TimelineScale::make(10, 1000);
    EventMarquee marquee;
    Uuid first, second, narrow;
    MarqueeRig() {
        first = title(1, 1);   // x 100...200, row 0
        second = title(3, 1);  // x 300...400
        narrow = caption(6, 6.05);  // x 600...605, hit to 614, row 1
    }
    void drag(double x0, double y0, double x, double y, bool shift = false) {
        marquee.change(m(), events(), scale, x0, y0, x, y, shift);
    }
};

TEST(EventMarquee, ShowsPastThreePointsAndSelectsWhatItTouches) {
    MarqueeRig rig;
    rig.m().select(Selection::title(rig.second));
    rig.drag(50, 10, 52, 12);  // 2.8 points
    EXPECT_FALSE(rig.marquee.rect());
    rig.marquee.end(rig.m());
    EXPECT_FALSE(rig.m().selection()) << "a click on the empty row clears";

    rig.drag(50, 10, 53, 12);
    ASSERT_TRUE(rig.marquee.rect());
    rig.drag(50, 10, 150, 12);
    EXPECT_EQ(rig.marquee.rect(), (EventGeometry::Rect{50, 10, 100, 2}));
    EXPECT_TRUE(holds(rig.m().allSelected(), std::vector<Selection>{Selection::title(rig.first)}));
    rig.drag(50, 10, 350, 12);
    EXPECT_TRUE(holds(rig.m().allSelected(), {Selection::title(rig.first), Selection::title(rig.second)}));
    rig.drag(50, 10, 90, 12);  // shrunk: nothing touched
    EXPECT_TRUE(rig.m().allSelected().empty());
    rig.marquee.end(rig.m());
    EXPECT_FALSE(rig.marquee.rect());
}

TEST(EventMarquee, ANarrowBarIsHitAcrossItsSmallestWidth) {
    MarqueeRig rig;
    rig.drag(613, 40, 700, 45);
    EXPECT_TRUE(holds(rig.m().allSelected(), std::vector<Selection>{Selection::caption(rig.narrow)}));
    MarqueeRig far;
    far.drag(615, 40, 700, 45);
    EXPECT_TRUE(far.m().allSelected().empty());
}

TEST(EventMarquee, ShiftCountsOnlyWhenTheBandAppears) {
    {
        MarqueeRig rig;
        rig.m().select(Selection::caption(rig.narrow));
        rig.drag(50, 10, 60, 12, true);
        rig.drag(50, 10, 150, 12, false);
        EXPECT_TRUE(holds(rig.m().allSelected(), {Selection::caption(rig.narrow), Selection::title(rig.first)}));
    }
    {
        MarqueeRig rig;
        rig.m().select(Selection::caption(rig.narrow));
        rig.drag(50, 10, 60, 12, false);
        rig.drag(50, 10, 150, 12, true);
        EXPECT_TRUE(holds(rig.m().allSelected(), std::vector<Selection>{Selection::title(rig.first)}));
    }
}

TEST(EventMarquee, SkipsLockedLanes) {
    MarqueeRig rig;
    rig.m().setLocked(ostrel::TrackLane::titles, true);
    rig.drag(50, 10, 700, 45);
    EXPECT_TRUE(holds(rig.m().allSelected(), std::vector<Selection>{Selection::caption(rig.narrow)}));
}

}  // namespace event_selection_test
}  // namespace nimbalo
