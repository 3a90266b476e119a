// Where the header's three groups stand as the header narrows: the
// transport exactly centred while the sides leave it room, the left group
// giving up its titles first, the right group then stepping down.
#include <gtest/gtest.h>

#include "NimbaloApp/timeline/HeaderLayout.h"

namespace nimbalo {
namespace header_layout_test {

// Left: titled 420, icons only 300. Right: full 330, no "Fit" 290, no slider 200.
HeaderGroups groups() {
    HeaderGroups g;
    g.centreWidth = 260;
    g.rightIdeal = 330;
    g.leftFor = [](double offered) { return offered >= 420 ? 420.0 : 300.0; };
    g.rightFor = [](double offered) { return offered >= 330 ? 330.0 : offered >= 290 ? 290.0 : 200.0; };
    return g;
}

TEST(HeaderLayout, WideCentresTheTransportExactly) {
    const auto p = placeHeader(1400, groups());
    EXPECT_EQ(p.leftWidth, 420);
    EXPECT_DOUBLE_EQ(p.centre.x + p.centre.width / 2, 700);
    EXPECT_DOUBLE_EQ(p.right.width, 330.5);
    EXPECT_DOUBLE_EQ(p.right.x, 1400 - 330);
}

TEST(HeaderLayout, NarrowerDropsTheTitlesAndStaysCentred) {
    // avail = 1060 - 300 = 760, the left share 430 holds the titled 420; at
    // 1000 the share is 370 and only the icons fit.
    auto p = placeHeader(1060, groups());
    EXPECT_EQ(p.leftWidth, 420);
    p = placeHeader(1000, groups());
    EXPECT_EQ(p.leftWidth, 300);
    EXPECT_DOUBLE_EQ(p.left.width, 370);
    EXPECT_DOUBLE_EQ(p.centre.x + p.centre.width / 2, 500);
}

TEST(HeaderLayout, NarrowStepsTheZoomDownAndKeeps20AfterTheTools) {
    // 900: avail 600, left share 270 < 300: the right group gets 300 (no
    // "Fit"); 820: 220 left for it, no slider either.
    auto p = placeHeader(900, groups());
    EXPECT_EQ(p.leftWidth, 300);
    EXPECT_DOUBLE_EQ(p.left.width, 300.5);
    EXPECT_DOUBLE_EQ(p.right.width, 300);
    EXPECT_DOUBLE_EQ(p.right.x, 900 - 290);
    p = placeHeader(820, groups());
    EXPECT_DOUBLE_EQ(p.right.x, 820 - 200);
    EXPECT_DOUBLE_EQ(p.centre.x, 300 + 20);
    // Too narrow for anything: the left group wins, the transport 20 after it.
    p = placeHeader(500, groups());
    EXPECT_DOUBLE_EQ(p.centre.x, 320);
}

}  // namespace header_layout_test
}  // namespace nimbalo
