#include <gtest/gtest.h>

#include <limits>

#include "OstrelKit/media/DeviceRecognition.h"

using namespace ostrel;
using namespace ostrel::DeviceSizes;

TEST(DeviceRecognition, MatchingBySize) {
    struct Case {
        double w, h;
        DeviceSize size;
    };
    const Case cases[] = {
        {1179, 2556, DeviceSize::pro},       {2556, 1179, DeviceSize::pro},
        {1290, 2796, DeviceSize::proMax},    {1320, 2868, DeviceSize::proMax},
        {1242, 2688, DeviceSize::pro},       // long side below 2700
        {2007, 2853, DeviceSize::duo},       {2853, 2007, DeviceSize::duo},
        {932, 1356, DeviceSize::duo},        {1398, 2034, DeviceSize::duo},
        {396, 484, DeviceSize::watch},       {410, 502, DeviceSize::watchUltra},
        {422, 514, DeviceSize::watchUltra},  {484, 396, DeviceSize::pro},  // a landscape watch is none
        {1344, 2992, DeviceSize::pixelXl},   {1008, 2244, DeviceSize::pixelXl},
        {1440, 3120, DeviceSize::galaxy},    {960, 2142, DeviceSize::android},
        {1280, 2856, DeviceSize::android},   {1080, 2400, DeviceSize::android},  // unlisted, tall
        {1080, 1920, DeviceSize::pro},       // not tall enough
        {1080, 2340, DeviceSize::pro},       // an iPhone key first
        {1440, 3200, DeviceSize::android},   // tall, a known Android width
        {1500, 3200, DeviceSize::proMax},    // unknown width
        {3024, 1964, DeviceSize::proMax},    // a computer window
        {1179.4, 2555.6, DeviceSize::pro},   // rounded to the key
        {0, 0, DeviceSize::pro},
        {std::numeric_limits<double>::quiet_NaN(), 100, DeviceSize::pro},
        {std::numeric_limits<double>::infinity(), 1e300, DeviceSize::pro},
    };
    for (const auto& c : cases) EXPECT_EQ(matching(c.w, c.h), c.size) << c.w << " x " << c.h;
}

TEST(DeviceRecognition, ScreensOfComputersAndTheFoldable) {
    EXPECT_TRUE(isComputerScreen(3024, 1964));
    EXPECT_TRUE(isComputerScreen(1600, 1000));
    EXPECT_FALSE(isComputerScreen(2556, 1179));  // an iPhone sideways
    EXPECT_FALSE(isComputerScreen(1000, 1600));
    EXPECT_FALSE(isComputerScreen(1000, 500));
    EXPECT_TRUE(isWholeScreen(2560, 1600));
    EXPECT_TRUE(isWholeScreen(1920, 1080));
    EXPECT_FALSE(isWholeScreen(1100, 687.5));
    EXPECT_FALSE(isWholeScreen(2000, 1000));
    EXPECT_TRUE(isDuoOuter(1017, 699));
    EXPECT_FALSE(isDuoOuter(2007, 2853));
    EXPECT_TRUE(isDuoInner(2853, 2007));
    EXPECT_TRUE(isMonitor(DeviceSize::monitorXdr));
    EXPECT_FALSE(isMonitor(DeviceSize::laptop));
}

TEST(DeviceRecognition, ColoursOfEachSize) {
    using C = DeviceColor;
    EXPECT_EQ(colors(DeviceSize::watchUltra), (std::vector{C::silver, C::black, C::glacier, C::burgundy}));
    EXPECT_EQ(colors(DeviceSize::pixelXl), (std::vector{C::obsidian, C::porcelain, C::moonstone, C::jade}));
    EXPECT_EQ(colors(DeviceSize::galaxy), (std::vector{C::black, C::cobaltViolet, C::silverShadow, C::white}));
    EXPECT_EQ(colors(DeviceSize::monitor), (std::vector{C::silver, C::black}));

    struct Case {
        DeviceSize size;
        C in, out;
    };
    const Case cases[] = {
        {DeviceSize::pro, C::orange, C::orange},  // kept though not offered
        {DeviceSize::pro, C::obsidian, C::black},       {DeviceSize::pro, C::jade, C::glacier},
        {DeviceSize::duo, C::cobaltViolet, C::blue},    {DeviceSize::watch, C::white, C::silver},
        {DeviceSize::laptop, C::orange, C::black},      {DeviceSize::monitorXdr, C::porcelain, C::silver},
        {DeviceSize::android, C::orange, C::obsidian},  {DeviceSize::android, C::glacier, C::moonstone},
        {DeviceSize::pixelXl, C::white, C::porcelain},  {DeviceSize::pixelXl, C::jade, C::jade},
        {DeviceSize::galaxy, C::orange, C::black},      {DeviceSize::galaxy, C::moonstone, C::cobaltViolet},
        {DeviceSize::galaxy, C::silver, C::silverShadow}, {DeviceSize::galaxy, C::white, C::white},
    };
    for (const auto& c : cases)
        EXPECT_EQ(fitting(c.size, c.in), c.out) << int(c.size) << " " << int(c.in);
}
