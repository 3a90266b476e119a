// The suggested zooms on the timeline: a pill per suggestion where a tap
// zoom would run, its buttons, and the chip's words and menu.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAccessible>
#include <QAction>

#include "AxisHost.h"

namespace nimbalo {
namespace suggestion_views_test {

using test::AxisHost;
using test::AxisRig;

std::vector<QAbstractButton*> buttonsOf(QWidget* pill) {
    std::vector<QAbstractButton*> out;
    for (QObject* child : pill->children())
        if (auto* b = qobject_cast<QAbstractButton*>(child)) out.push_back(b);
    return out;
}

TEST(SuggestionTrack, PlacesAPillWhereEachTapZoomWouldRun) {
    AxisRig rig;
    rig.taps({0.5, 9.4});
    AxisHost host(rig);
    host.show();
    ASSERT_EQ(host.track->times(), (std::vector<double>{0.5, double(9.4f)}));
    const auto pills = host.track->pills();
    ASSERT_EQ(pills.size(), 2u);
    const double p = host.scale.pointsPerSecond();
    EXPECT_NEAR(pills[0]->x(), 0, 1);
    EXPECT_NEAR(pills[0]->width(), 2.1 * p, 1);
    EXPECT_NEAR(pills[1]->x(), (9.4 - 0.6) * p, 1);
    EXPECT_EQ(pills[0]->height(), 24);
    EXPECT_EQ(pills[0]->accessibleName(), "Zoom to tap");
    EXPECT_EQ(pills[0]->toolTip(), "Suggested: zoom in on the tap at 0:00.50");
}

TEST(SuggestionTrack, ItsButtonsDismissOrAddAZoomAndThePillsFollow) {
    AxisRig rig;
    rig.cards(2);
    rig.taps({3, 6});
    AxisHost host(rig);
    host.show();
    ASSERT_EQ(host.track->pills().size(), 2u);
    auto buttons = buttonsOf(host.track->pills()[0]);
    ASSERT_EQ(buttons.size(), 2u);
    EXPECT_EQ(buttons[0]->accessibleName(), "Dismiss suggested zoom at 0:04.50");
    EXPECT_EQ(buttons[0]->toolTip(), "Dismiss this suggestion");
    EXPECT_EQ(buttons[1]->accessibleName(), "Add suggested zoom at 0:04.50");
    EXPECT_EQ(buttons[1]->toolTip(), "Add this zoom");

    buttons[0]->click();
    AxisRig::turn();
    EXPECT_EQ(host.track->times(), std::vector<double>{6});
    ASSERT_EQ(host.track->pills().size(), 1u);

    buttonsOf(host.track->pills()[0])[1]->click();
    ASSERT_EQ(rig.m().shots().size(), 1u);
    EXPECT_EQ(rig.m().selection(), Selection::shot(rig.m().shots()[0].id));
    AxisRig::turn();
    EXPECT_TRUE(host.track->pills().empty());
}

TEST(SuggestionChip, CountsTheSuggestionsAndAcceptsOrDismissesThemAll) {
    AxisRig rig;
    AxisHost host(rig);
    host.show();
    EXPECT_TRUE(host.chip->isHidden());

    rig.taps({3});
    AxisRig::turn();
    EXPECT_FALSE(host.chip->isHidden());
    EXPECT_EQ(host.chip->text(), "1 suggested zoom");
    rig.taps({7});
    AxisRig::turn();
    EXPECT_EQ(host.chip->text(), "2 suggested zooms");
    EXPECT_EQ(host.chip->toolTip(), "Zooms suggested at your taps");

    SuggestionChip compact(rig.f(), rig.axis, true, &host);
    EXPECT_EQ(compact.text(), "2");
    EXPECT_EQ(QAccessible::queryAccessibleInterface(&compact)->text(QAccessible::Name), "2 suggested zooms");

    host.chip->dismissAll()->trigger();
    AxisRig::turn();
    EXPECT_TRUE(host.chip->isHidden());
    EXPECT_TRUE(rig.m().shots().empty());

    rig.m().window().setDismissedSuggestions({});
    AxisRig::turn();
    host.chip->acceptAll()->trigger();
    EXPECT_EQ(rig.m().shots().size(), 2u);
    AxisRig::turn();
    EXPECT_TRUE(host.chip->isHidden());
}

}  // namespace suggestion_views_test
}  // namespace nimbalo
