#pragma once
// Devices of engines that closed, kept open with their compiled pipelines for
// the engines made after them. On a software renderer a device's pipelines
// cost about half a second of processor time, and an editor makes dozens of
// renderers (previews, stills, cards, the renderers of each export).
#include <cstddef>
#include <optional>
#include <string>
#include <utility>

#include "engine/gpu/Device.h"
#include "engine/gpu/Instance.h"

namespace engine::render {

struct OpenDevice {
    gpu::Instance instance;
    gpu::Device device;
};

// What chose the device (the GPU asked for, validation): a kept device is
// handed only to an engine that would have opened the same.
std::string device_settings();

// A device opened for an engine keeps the pipelines made on it from now on,
// for the engines after it (while closed devices are kept).
void keep_pipelines_on(const gpu::Device& device);

// A kept device opened under `settings`, if one is free; it is then the caller's alone.
std::optional<OpenDevice> take_kept_device(const std::string& settings);

// Holds an engine's device and, once the engine and all it made are gone,
// keeps the device for the next engine (unless it was lost, or enough are kept)
// and hands the memory the closed engine's frames used back to the system.
class DeviceLease {
public:
    DeviceLease() = default;
    DeviceLease(std::string settings, OpenDevice open) : settings_(std::move(settings)), open_(std::move(open)) {}
    DeviceLease(DeviceLease&& other) noexcept
        : settings_(std::move(other.settings_)), open_(std::exchange(other.open_, std::nullopt)) {}
    DeviceLease& operator=(DeviceLease&& other) noexcept {
        DeviceLease held(std::move(*this));  // what this held is kept as it goes
        settings_ = std::move(other.settings_);
        open_ = std::exchange(other.open_, std::nullopt);
        return *this;
    }
    ~DeviceLease();

private:
    std::string settings_;
    std::optional<OpenDevice> open_;
};

// Process-wide, on unless turned off (a benchmark's other side): off, every
// engine opens a device of its own and closes it with itself.
void keep_closed_devices(bool on);

// How many closed engines' devices are kept at most. Each holds its
// pipelines, 80 to 160 MB on the software renderer: one covers engines opened
// one after another (the cards, the stills, the poster).
inline constexpr size_t kKeptDevices = 1;

}  // namespace engine::render
