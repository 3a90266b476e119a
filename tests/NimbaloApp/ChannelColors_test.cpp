// The channel table lives with the headless views, which cannot reach the
// inspector or the timeline: this test, above them, keeps the pans' lane
// colours equal to the device gizmo's axes and the timeline's key lanes
// equal to the table's rows.
#include <gtest/gtest.h>

#include "NimbaloApp/views/GizmoColor.h"
#include "NimbaloApp/timeline/KeyLane.h"
#include "NimbaloApp/views/keyframes/ChannelSpec.h"

namespace nimbalo {
namespace channel_colors_test {

TEST(ChannelColors, PansAreTheGizmoAxes) {
    const auto same = [](ChannelColor c, KitRgb g) {
        return c.red == g.red && c.green == g.green && c.blue == g.blue;
    };
    EXPECT_TRUE(same(ChannelSpec::color(ostrel::CameraChannel::panX), GizmoColor::x));
    EXPECT_TRUE(same(ChannelSpec::color(ostrel::CameraChannel::panY), GizmoColor::y));
    EXPECT_EQ(ChannelSpec::color(ostrel::CameraChannel::yaw), (ChannelColor{1.0, 0.62, 0.2}));
}

TEST(ChannelColors, KeyLanesAreTheTablesRows) {
    for (bool device : {false, true}) {
        const auto& rows = ChannelSpec::rows(device);
        const auto lanes = KeyLane::lanes(device);
        ASSERT_EQ(lanes.size(), rows.size());
        for (size_t i = 0; i < rows.size(); ++i) {
            uint16_t mask = 0;
            for (const auto& spec : rows[i].specs) mask |= ostrel::CameraChannels::bit(spec.channel);
            const ChannelColor c = rows[i].specs.front().color();
            EXPECT_EQ(lanes[i].title, rows[i].title);
            EXPECT_EQ(lanes[i].mask, mask) << rows[i].title;
            EXPECT_EQ(lanes[i].color, (RowColor{c.red, c.green, c.blue})) << rows[i].title;
        }
    }
}

}  // namespace channel_colors_test
}  // namespace nimbalo
