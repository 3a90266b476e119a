#include "OstrelKit/records/DeviceSizeInfo.h"

#include <algorithm>
#include <cmath>

namespace ostrel {

const ScreenSizes& duoInnerScreens() {
    static const ScreenSizes sizes = {{2007, 2853}, {2006, 2852}, {1878, 2670}, {939, 1335}, {1252, 1780}};
    return sizes;
}

const ScreenSizes& duoOuterScreens() {
    static const ScreenSizes sizes = {{1398, 2034}, {699, 1017}, {932, 1356}};
    return sizes;
}

const ScreenSizes& iPhoneScreens() {
    static const ScreenSizes sizes = {
        {640, 1136},  {750, 1334},  {828, 1792},  {1080, 2340}, {1125, 2436}, {1170, 2532}, {1179, 2556},
        {1206, 2622}, {1242, 2208}, {1242, 2688}, {1260, 2736}, {1284, 2778}, {1290, 2796}, {1320, 2868},
    };
    return sizes;
}

bool inScreenSet(const ScreenSizes& sizes, double width, double height) {
    double a = std::fmin(width, height), b = std::fmax(width, height);
    // No screen is anywhere near a billion pixels; this also keeps NaN and
    // infinity away from the integer conversion.
    constexpr double limit = 1e9;
    if (!(std::fabs(a) < limit && std::fabs(b) < limit)) return false;
    return sizes.count({int64_t(std::round(a)), int64_t(std::round(b))}) > 0;
}

bool isDuoInner(double width, double height) { return inScreenSet(duoInnerScreens(), width, height); }

bool isDuo(double width, double height) {
    return isDuoInner(width, height) || inScreenSet(duoOuterScreens(), width, height);
}

bool isWatch(double width, double height) {
    if (!(height <= 560 && width >= 200 && width < height)) return false;
    double ratio = width / height;
    return ratio >= 0.78 && ratio <= 0.87;
}

bool isComputerScreen(double width, double height) {
    if (!(width > height && height > 0)) return false;
    if (isDuo(width, height)) return false;
    // An iPhone recorded in landscape is still a phone.
    if (inScreenSet(iPhoneScreens(), height, width)) return false;
    double ratio = width / height;
    return ratio >= 1.45 && ratio <= 1.95;
}

bool isWholeScreen(double width, double height) {
    if (!(width >= 1200 && height > 0)) return false;
    double ratio = width / height;
    for (double r : {1.6, 16.0 / 9.0, 1.539, 1.547})
        if (std::fabs(ratio - r) < 0.012) return true;
    return false;
}

bool isAndroid(DeviceSize size) {
    return size == DeviceSize::android || size == DeviceSize::pixelXl || size == DeviceSize::galaxy;
}

std::optional<std::string_view> displayFrameName(DeviceSize size) {
    if (size == DeviceSize::monitor) return "Studio Display";
    if (size == DeviceSize::monitorXdr) return "Studio Display XDR";
    return std::nullopt;
}

std::optional<std::string_view> androidFrameName(DeviceSize size) {
    switch (size) {
    case DeviceSize::android: return "Pixel 10 Pro";
    case DeviceSize::pixelXl: return "Pixel 10 Pro XL";
    case DeviceSize::galaxy: return "Galaxy S26 Ultra";
    default: return std::nullopt;
    }
}

}  // namespace ostrel
