#pragma once
// Devices of engines that closed, kept open with their compiled pipelines for
// the engines made after them. On a software renderer a device's pipelines
// cost about half a second of processor time, and an editor makes dozens of
// renderers (previews, stills, cards, the renderers of each export).
#include <chrono>
#include <cstddef>
#include <cstdint>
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

// How an engine comes by its device.
enum class DeviceUse : uint8_t {
    own,     // a device of its own (or a kept one): it draws beside every other engine
    shared,  // the process' shared device, with a queue of its own
    // The pictures' device (look and template cards, stills of a look): a
    // second shared device, whose queue compiles and draws beside the shared
    // one's instead of before the preview's frames.
    pictures,
};

// The pictures' device, with a queue of its own for the caller, if it is
// open; it then counts the caller's engine until its lease goes. It keeps
// every pipeline made on it while open, and is let go `pictures_idle()` after
// its last engine closed, or at once while an export runs. While one runs no
// engine opens it: those asking for it draw on the shared device (which
// `device_use` answers).
std::optional<OpenDevice> take_pictures_device(const std::string& settings);
// Makes `opened` the pictures' device (unless another thread made one first)
// and counts the caller's engine on it: a queue of its own on whichever is.
OpenDevice keep_pictures_device(const std::string& settings, OpenDevice opened);
// The device an engine asking for `use` is given now.
DeviceUse device_use(DeviceUse use);
// The pictures wanted are drawn: the pictures' device goes now if no engine
// draws on it, not after its idle time (a window left standing still holds
// no second device).
void let_idle_pictures_device_go();
// Whether the pictures' device is open, for tests.
bool pictures_device_open();
// How long the pictures' device stays open with no engine on it: pictures
// come in batches seconds apart (after each pause of a playing window), and
// each would compile its pipelines again on a new device.
std::chrono::milliseconds pictures_idle();
void set_pictures_idle(std::chrono::milliseconds idle);  // tests

// While one is alive (an export draws), the pictures' device is let go as
// soon as no engine draws on it, and not opened again: an export's frames
// take every core and its memory is measured against a limit.
class ExportUnderway {
public:
    ExportUnderway();
    ~ExportUnderway();
    ExportUnderway(const ExportUnderway&) = delete;
    ExportUnderway& operator=(const ExportUnderway&) = delete;
};

// The device engines that ask to share one draw on, with a queue of its own
// for the caller, if it is open (and not lost). Its pipelines serve every
// engine on it; it stays open while the process lasts.
std::optional<OpenDevice> take_shared_device(const std::string& settings);
// Makes `opened` the shared device for `settings`, unless another thread made
// one first: a queue of its own on whichever is shared.
OpenDevice share_device(const std::string& settings, OpenDevice opened);

// While one is held, the pipelines made on the shared device stay past the
// engines that drew with them, for work that closes engines and opens alike
// ones (a batch of pictures); once none is, each goes with the last engine
// that holds it.
class PipelineHold {
public:
    PipelineHold();
    ~PipelineHold();
    PipelineHold(const PipelineHold&) = delete;
    PipelineHold& operator=(const PipelineHold&) = delete;
};

// The shared device runs one submission after another, whichever engine made
// it: a frame drawn beside a watched one (the playing preview's) would hold
// that frame back by its whole length. While a WatchedFrame is alive (from a
// watched frame's first submission to the end of its wait), the frames every
// other thread draws on the shared device (look cards, thumbnails, motion
// tiles, a new renderer's first frames) give way: they hand their parts to
// the device only between watched frames; those waiting when a watched frame
// ends hand a part over before the next one starts. What a thread draws while
// it draws a watched one is not held.
class WatchedFrame {
public:
    WatchedFrame();
    ~WatchedFrame();
    WatchedFrame(const WatchedFrame&) = delete;
    WatchedFrame& operator=(const WatchedFrame&) = delete;
};

// Whether the frames this thread draws now give way.
bool gives_way();
// Returns once no watched frame is being drawn (at once on a thread that
// draws one).
void give_way();
// Threads waiting in give_way() now, for tests.
int frames_giving_way();

// Holds an engine's device and, once the engine and all it made are gone,
// keeps the device for the next engine (unless it was lost, or enough are kept)
// and hands the memory the closed engine's frames used back to the system.
// A lease of the shared device keeps nothing: the device stays shared; one of
// the pictures' device lets it go once it stands idle.
class DeviceLease {
public:
    DeviceLease() = default;
    // The heap follows the engines' use (gpu/HostHeap.h).
    DeviceLease(std::string settings, OpenDevice open, DeviceUse use = DeviceUse::own);
    DeviceLease(DeviceLease&& other) noexcept
        : settings_(std::move(other.settings_)), open_(std::exchange(other.open_, std::nullopt)), use_(other.use_) {}
    DeviceLease& operator=(DeviceLease&& other) noexcept {
        DeviceLease held(std::move(*this));  // what this held is kept as it goes
        settings_ = std::move(other.settings_);
        open_ = std::exchange(other.open_, std::nullopt);
        use_ = other.use_;
        return *this;
    }
    ~DeviceLease();

private:
    std::string settings_;
    std::optional<OpenDevice> open_;
    DeviceUse use_ = DeviceUse::own;
};

// Process-wide, on unless turned off (a benchmark's other side): off, every
// engine opens a device of its own and closes it with itself.
void keep_closed_devices(bool on);

// How many closed engines' devices are kept at most. Each holds its
// pipelines, 80 to 160 MB on the software renderer: one covers engines opened
// one after another (the cards, the stills, the poster).
inline constexpr size_t kKeptDevices = 1;

}  // namespace engine::render
