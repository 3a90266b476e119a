#pragma once
// Guessing the device a recording came from by its pixel size (as shown,
// after the recording's transform), and the device colours each device size
// comes in. Pure functions over fixed tables.
#include <vector>

#include "OstrelKit/records/DeviceSizeInfo.h"

namespace ostrel::DeviceSizes {

// The size is one of the two studio displays.
bool isMonitor(DeviceSize size);

// The colours offered for a device size, in menu order.
const std::vector<DeviceColor>& colors(DeviceSize size);

// The colour to show on a device of that size for a chosen colour: the
// colour itself where the size offers it, else its nearest kin.
DeviceColor fitting(DeviceSize size, DeviceColor color);

// The device size guessed for a recording of width x height pixels. Never a
// laptop or a monitor; sizes that are not finite count as a phone.
DeviceSize matching(double width, double height);

// The foldable phone's outer (cover) screen, either orientation.
bool isDuoOuter(double width, double height);

}  // namespace ostrel::DeviceSizes
