#pragma once
// Classifying a recording by its pixel size (foldable screen, watch, computer
// screen, whole display) and naming the built-in frames of some device sizes.
// Sizes are width and height in pixels.
#include <cstdint>
#include <optional>
#include <set>
#include <string_view>
#include <utility>

#include "OstrelKit/records/InterfaceTypes.h"

namespace ostrel {

// [short side, long side] pairs of known screens, made once on first use.
using ScreenSizes = std::set<std::pair<int64_t, int64_t>>;
const ScreenSizes& duoInnerScreens();
const ScreenSizes& duoOuterScreens();
const ScreenSizes& iPhoneScreens();

// Whether [shorter, longer] side, each rounded to the nearest whole pixel, is
// in `sizes`. Sizes that are not finite or beyond any screen are in no set.
bool inScreenSet(const ScreenSizes& sizes, double width, double height);

bool isDuoInner(double width, double height);
bool isDuo(double width, double height);
bool isWatch(double width, double height);
// A Mac window or display rather than a phone, tablet or foldable.
bool isComputerScreen(double width, double height);
// A whole computer display rather than a window.
bool isWholeScreen(double width, double height);

bool isAndroid(DeviceSize size);
// "Studio Display" / "Studio Display XDR" for the monitors.
std::optional<std::string_view> displayFrameName(DeviceSize size);
// "Pixel 10 Pro", "Pixel 10 Pro XL", "Galaxy S26 Ultra" for the Android sizes.
std::optional<std::string_view> androidFrameName(DeviceSize size);

}  // namespace ostrel
