#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "OstrelKit/records/DeviceSizeInfo.h"

using namespace ostrel;

TEST(DeviceSizeInfo, ComputerScreensAndWholeDisplays) {
    struct Case {
        double w, h;
        bool computer, whole;
    };
    const Case cases[] = {
        {1920, 1080, true, true},   // 16:9
        {1600, 1000, true, true},   // 1.6
        {3024, 1964, true, true},   // 1.5397, within 0.012 of 1.539
        {1280, 760, true, false},   // a window, 1.684
        {1000, 625, true, false},   // 1.6 but narrower than 1200
        {2796, 1290, false, false}, // an iPhone in landscape
        {1080, 1920, false, false}, // portrait
        {2400, 1000, false, false}, // 2.4
        {2853, 2007, false, false}, // the foldable's inner screen, turned
        {2034, 1398, false, false}, // the foldable's outer screen, turned
        {1450, 1000, true, false},  // 1.45: lower end included
        {1950, 1000, true, false},  // 1.95: upper end included
    };
    for (const auto& c : cases) {
        EXPECT_EQ(isComputerScreen(c.w, c.h), c.computer) << c.w << "x" << c.h;
        EXPECT_EQ(isWholeScreen(c.w, c.h), c.whole) << c.w << "x" << c.h;
    }
    EXPECT_FALSE(isWholeScreen(1280, 760));
    EXPECT_FALSE(isWholeScreen(1920, 0));
}

TEST(DeviceSizeInfo, FoldableScreensInEitherOrientation) {
    for (auto [a, b] : duoInnerScreens()) {
        EXPECT_TRUE(isDuoInner(double(a), double(b)));
        EXPECT_TRUE(isDuoInner(double(b), double(a)));
        EXPECT_TRUE(isDuo(double(b), double(a)));
    }
    for (auto [a, b] : duoOuterScreens()) {
        EXPECT_FALSE(isDuoInner(double(a), double(b)));
        EXPECT_TRUE(isDuo(double(a), double(b)));
        EXPECT_TRUE(isDuo(double(b), double(a)));
    }
    EXPECT_TRUE(isDuoInner(2006.6, 2852.6));  // rounded to 2007 x 2853
    EXPECT_TRUE(isDuoInner(2006.5, 2852.5));  // halves away from zero
    EXPECT_FALSE(isDuo(1179, 2556));
    EXPECT_EQ(duoInnerScreens().size(), 5u);
    EXPECT_EQ(duoOuterScreens().size(), 3u);
    EXPECT_EQ(iPhoneScreens().size(), 14u);
}

TEST(DeviceSizeInfo, SizesThatAreNoScreenStillAnswer) {
    const double inf = std::numeric_limits<double>::infinity(), nan = std::nan("");
    for (auto [w, h] : {std::pair{nan, 1000.0}, {inf, 1000.0}, {1e300, 2000.0}, {-inf, -inf}}) {
        EXPECT_FALSE(isDuo(w, h));
        EXPECT_FALSE(isComputerScreen(w, h));
        EXPECT_FALSE(isWatch(w, h));
    }
}

TEST(DeviceSizeInfo, Watches) {
    struct Case {
        double w, h;
        bool watch;
    };
    const Case cases[] = {
        {396, 484, true},   // 0.818
        {484, 396, false},  // width not less than height
        {410, 600, false},  // taller than 560
        {199, 240, false},  // narrower than 200
        {390, 500, true},   // 0.78, lower end included
        {435, 500, true},   // 0.87, upper end included
        {440, 500, false},  // 0.88
    };
    for (const auto& c : cases) EXPECT_EQ(isWatch(c.w, c.h), c.watch) << c.w << "x" << c.h;
}

TEST(DeviceSizeInfo, AndroidAndDisplayFrames) {
    struct Case {
        DeviceSize size;
        bool android;
        std::optional<std::string_view> androidFrame, displayFrame;
    };
    using enum DeviceSize;
    const Case cases[] = {
        {pro, false, {}, {}},
        {proMax, false, {}, {}},
        {android, true, "Pixel 10 Pro", {}},
        {pixelXl, true, "Pixel 10 Pro XL", {}},
        {galaxy, true, "Galaxy S26 Ultra", {}},
        {laptop, false, {}, {}},
        {duo, false, {}, {}},
        {watch, false, {}, {}},
        {watchUltra, false, {}, {}},
        {monitor, false, {}, "Studio Display"},
        {monitorXdr, false, {}, "Studio Display XDR"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(isAndroid(c.size), c.android);
        EXPECT_EQ(androidFrameName(c.size), c.androidFrame);
        EXPECT_EQ(displayFrameName(c.size), c.displayFrame);
    }
}
