#include "OstrelKit/media/DeviceRecognition.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace ostrel::DeviceSizes {

namespace {

struct AndroidScreens {
    DeviceSize size;
    ScreenSizes keys;
};

// Searched in this order.
const std::vector<AndroidScreens>& androidScreens() {
    static const std::vector<AndroidScreens> screens = {
        {DeviceSize::android, {{1280, 2856}, {960, 2142}}},
        {DeviceSize::pixelXl, {{1344, 2992}, {1008, 2244}}},
        {DeviceSize::galaxy, {{1440, 3120}}},
    };
    return screens;
}

// Short sides of tall Android screens.
constexpr int64_t kAndroidWidths[] = {720, 1008, 1080, 1116, 1200, 1220, 1240, 1264, 1280, 1344, 1440};

bool isLight(DeviceColor c) {
    return c == DeviceColor::silver || c == DeviceColor::porcelain || c == DeviceColor::silverShadow ||
           c == DeviceColor::white;
}

bool offers(DeviceSize size, DeviceColor c) {
    const auto& list = colors(size);
    return std::find(list.begin(), list.end(), c) != list.end();
}

}  // namespace

bool isMonitor(DeviceSize size) { return size == DeviceSize::monitor || size == DeviceSize::monitorXdr; }

const std::vector<DeviceColor>& colors(DeviceSize size) {
    using C = DeviceColor;
    static const std::vector<C> apple = {C::silver, C::black, C::glacier, C::burgundy};
    static const std::vector<C> pixel = {C::obsidian, C::porcelain, C::moonstone, C::jade};
    static const std::vector<C> galaxy = {C::black, C::cobaltViolet, C::silverShadow, C::white};
    static const std::vector<C> computer = {C::silver, C::black};
    switch (size) {
    case DeviceSize::android:
    case DeviceSize::pixelXl: return pixel;
    case DeviceSize::galaxy: return galaxy;
    case DeviceSize::laptop:
    case DeviceSize::monitor:
    case DeviceSize::monitorXdr: return computer;
    default: return apple;
    }
}

DeviceColor fitting(DeviceSize size, DeviceColor c) {
    using C = DeviceColor;
    switch (size) {
    case DeviceSize::laptop:
    case DeviceSize::monitor:
    case DeviceSize::monitorXdr: return isLight(c) ? C::silver : C::black;
    case DeviceSize::android:
    case DeviceSize::pixelXl:
        if (offers(size, c)) return c;
        if (c == C::blue || c == C::glacier) return C::moonstone;
        return isLight(c) ? C::porcelain : C::obsidian;
    case DeviceSize::galaxy:
        if (offers(size, c)) return c;
        if (c == C::blue || c == C::burgundy || c == C::moonstone) return C::cobaltViolet;
        return isLight(c) ? C::silverShadow : C::black;
    default:
        switch (c) {
        case C::obsidian: return C::black;
        case C::porcelain:
        case C::silverShadow:
        case C::white: return C::silver;
        case C::moonstone:
        case C::jade: return C::glacier;
        case C::cobaltViolet: return C::blue;
        default: return c;  // silver, black, blue, orange, burgundy, glacier
        }
    }
}

bool isDuoOuter(double width, double height) { return inScreenSet(duoOuterScreens(), width, height); }

DeviceSize matching(double w, double h) {
    if (isDuo(w, h)) return DeviceSize::duo;
    if (isWatch(w, h))
        return std::round(w) == 410 || std::round(w) == 422 ? DeviceSize::watchUltra : DeviceSize::watch;
    // Beyond any screen (or not a number): no key, so no table holds it.
    constexpr double kLimit = 1e9;
    const double a = std::fmin(w, h), b = std::fmax(w, h);
    if (!(std::fabs(a) < kLimit && std::fabs(b) < kLimit)) return DeviceSize::pro;
    const int64_t shortSide = int64_t(std::round(a)), longSide = int64_t(std::round(b));
    const bool notTall = shortSide < 1 || double(longSide) / double(shortSide) < 1.9;
    if (!inScreenSet(iPhoneScreens(), w, h)) {
        for (const auto& entry : androidScreens())
            if (entry.keys.count({shortSide, longSide})) return entry.size;
        if (!notTall && std::find(std::begin(kAndroidWidths), std::end(kAndroidWidths), shortSide) !=
                            std::end(kAndroidWidths))
            return DeviceSize::android;
    }
    return longSide > 2699 ? DeviceSize::proMax : DeviceSize::pro;
}

}  // namespace ostrel::DeviceSizes
