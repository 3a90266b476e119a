// A popup list opens under its button, and above it near the screen's bottom edge, never off the screen.
#include <gtest/gtest.h>

#include "NimbaloApp/kit/PopupPlace.h"

namespace nimbalo {
namespace {

TEST(PopupPlace, OpensBelowFlipsUpNearTheBottomAndStaysOnTheScreen) {
    const QRect screen(0, 0, 1440, 900);
    const QSize list(380, 320);
    struct Case {
        const char* name;
        QRect anchor;
        QRect placed;
    };
    const Case cases[] = {
        {"room below: under the button, centred", {600, 40, 80, 24}, {450, 64, 380, 320}},
        {"just fits below", {600, 556, 80, 24}, {450, 580, 380, 320}},
        {"near the bottom: above the button", {600, 800, 80, 24}, {450, 480, 380, 320}},
        {"at the right edge: pulled in", {1400, 40, 40, 24}, {1060, 64, 380, 320}},
        {"at the left edge: pulled in", {0, 800, 40, 24}, {0, 480, 380, 320}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QRect placed = PopupPlace::beside(c.anchor, list, screen);
        EXPECT_EQ(placed, c.placed);
        EXPECT_TRUE(screen.contains(placed));
    }
    // Taller than either side: the larger one, cut to the screen's edge.
    const QRect tall = PopupPlace::beside({600, 300, 80, 24}, QSize(380, 700), screen);
    EXPECT_EQ(tall, QRect(450, 324, 380, 576));
    // A screen that does not start at the origin (a second monitor above).
    const QRect upper(0, -900, 1440, 900);
    EXPECT_EQ(PopupPlace::beside({600, -60, 80, 24}, list, upper), QRect(450, -380, 380, 320));
}

}  // namespace
}  // namespace nimbalo
