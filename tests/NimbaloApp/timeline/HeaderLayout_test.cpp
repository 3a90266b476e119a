// Where the header's three groups stand as the header narrows: the
// transport exactly centred while the sides leave it room, the left group
// giving up its titles first, the zoom group then stepping down, then the
// transport, and the zoom group going last; no group overlaps another.
#include <gtest/gtest.h>

#include "NimbaloApp/timeline/HeaderLayout.h"

namespace nimbalo {
namespace header_layout_test {

// Left: titled 420, icons only 300. Transport: 260, then 200, 160, 110, 80.
// Right: full 330, no "Fit" 290, no slider 200, no switches 70, none.
HeaderGroups groups() { return {{420, 300}, {260, 200, 160, 110, 80}, {330, 290, 200, 70, 0}}; }

TEST(HeaderLayout, WideCentresTheTransportExactly) {
    const auto p = placeHeader(1400, groups());
    EXPECT_EQ(p.left.variant, 0);
    EXPECT_EQ(p.centre.variant, 0);
    EXPECT_EQ(p.right.variant, 0);
    EXPECT_DOUBLE_EQ(p.centre.x + p.centre.width / 2, 700);
    EXPECT_DOUBLE_EQ(p.right.x, 1400 - 330);
}

TEST(HeaderLayout, NarrowerDropsTheTitlesAndStaysCentred) {
    // 420 + 20 + 260 + 20 + 330 = 1050 fits 1060; at 1000 only the icons do.
    auto p = placeHeader(1060, groups());
    EXPECT_EQ(p.left.variant, 0);
    p = placeHeader(1000, groups());
    EXPECT_EQ(p.left.variant, 1);
    EXPECT_DOUBLE_EQ(p.left.width, 300);
    EXPECT_DOUBLE_EQ(p.centre.x + p.centre.width / 2, 500);
}

TEST(HeaderLayout, NarrowStepsTheZoomThenTheTransportDownAndKeeps20AfterTheTools) {
    struct Case {
        double width;
        int centre, right;
    };
    // 900: no "Fit" (890); 820: no slider (800); 740: the time alone (740);
    // 700: no speed or note (700); 650: no frame steps (650); 560: no
    // switches (520); 500: no back to the start (490); 400: no zoom (400).
    const Case cases[] = {{900, 0, 1}, {820, 0, 2}, {740, 1, 2}, {700, 2, 2},
                          {650, 3, 2}, {560, 3, 3}, {500, 4, 3}, {400, 4, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        const auto p = placeHeader(c.width, groups());
        EXPECT_EQ(p.left.variant, 1);
        EXPECT_EQ(p.centre.variant, c.centre);
        EXPECT_EQ(p.right.variant, c.right);
        EXPECT_TRUE(p.fits);
    }
    auto p = placeHeader(820, groups());
    EXPECT_DOUBLE_EQ(p.right.x, 820 - 200);
    EXPECT_DOUBLE_EQ(p.centre.x, 300 + 20);
    // Too narrow for anything: placed left to right, the transport 20 after the tools.
    p = placeHeader(350, groups());
    EXPECT_FALSE(p.fits);
    EXPECT_DOUBLE_EQ(p.centre.x, 320);
}

TEST(HeaderLayout, WhateverFitsNeverOverlaps) {
    for (double width = 400; width <= 1500; width += 1) {
        SCOPED_TRACE(width);
        const auto p = placeHeader(width, groups());
        ASSERT_TRUE(p.fits);
        EXPECT_GE(p.centre.x, p.left.x + p.left.width + 20);
        if (p.right.width > 0) {
            EXPECT_LE(p.centre.x + p.centre.width + 20, p.right.x);
        }
        EXPECT_LE(p.right.x + p.right.width, width);
    }
}

}  // namespace header_layout_test
}  // namespace nimbalo
