// The picture of the time axis: a 10 s recording with a 3 s opening card,
// trimmed to 2...8 s, the playhead at 2 s, and two suggested zooms.
#include <gtest/gtest.h>

#include "AxisHost.h"
#include "support/Shots.h"

namespace nimbalo {
namespace time_axis_shot_test {

using test::AxisHost;
using test::AxisRig;

TEST(TimeAxisShot, DrawsTheReadoutRulerMarksShadeSuggestionsAndPlayhead) {
    AxisRig rig;
    rig.cards(3);
    rig.trim(2, 8);
    rig.taps({3.5, 6});
    rig.preview->timeValue = 2;
    rig.changed();
    AxisHost host(rig);
    host.show();
    AxisRig::turn();
    ASSERT_EQ(host.track->pills().size(), 2u);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(host.readout)->text(QAccessible::Value), "0:04.50 of 0:12.50");
    const auto file = saveShot(host, "timeline-axis.png");
    ASSERT_FALSE(file.empty());
    const QImage picture(QString::fromStdString(file.string()));
    EXPECT_EQ(picture.size(), QSize(1000, 220));
    // The Out mark's yellow stands on the ruler at 8 s, its bar just inside.
    const QPoint out = host.at(8, 14).toPoint() - QPoint(2, 0);
    const QColor yellow = picture.pixelColor(out);
    EXPECT_GT(yellow.red(), 200);
    EXPECT_GT(yellow.green(), 150);
    EXPECT_LT(yellow.blue(), 80);
}

}  // namespace time_axis_shot_test
}  // namespace nimbalo
