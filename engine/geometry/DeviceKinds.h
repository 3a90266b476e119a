#pragma once
// Device bodies and colours, in the engine's numbering (the interface order).
#include <cstdint>

namespace engine {

enum class DeviceSize : uint8_t {
    pro = 0,
    proMax = 1,
    android = 2,
    pixelXl = 3,
    galaxy = 4,
    laptop = 5,
    duo = 6,
    watch = 7,
    watchUltra = 8,
    monitor = 9,
    monitorXdr = 10,
};

enum class DeviceColor : uint8_t {
    silver = 0,
    black,
    blue,
    orange,
    burgundy,
    glacier,
    obsidian,
    porcelain,
    moonstone,
    jade,
    cobaltViolet,
    silverShadow,
    white,
};

}  // namespace engine
