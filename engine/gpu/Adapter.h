#pragma once
// A physical GPU (or Mesa's lavapipe, which renders on the CPU) that can open
// devices. Hardware comes first; KESTRUNE_GPU=software|hardware forces a kind.
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "engine/gpu/Error.h"

namespace engine::gpu {

class Device;
namespace detail {
struct AdapterState;
}

enum class AdapterKind { DiscreteGpu, IntegratedGpu, VirtualGpu, Cpu, Other };

enum class AdapterPreference {
    HardwareFirst,  // a GPU when there is one, else the software renderer
    Hardware,       // only a GPU
    Software,       // only the software renderer (lavapipe)
};

struct AdapterInfo {
    std::string name{};
    AdapterKind kind = AdapterKind::Other;
    uint32_t api_major = 0, api_minor = 0;
    // Empty when the adapter can run the engine; otherwise the reason it cannot.
    std::string unusable{};
    // Caller memory can back textures without a copy (VK_EXT_external_memory_host);
    // pointers and sizes must then be multiples of host_pointer_alignment.
    bool host_memory_import = false;
    uint64_t host_pointer_alignment = 0;
    uint32_t max_texture_dimension_2d = 0;
    float max_sampler_anisotropy = 1;
    // Fragment stages can read gl_PrimitiveID (the geometry stage feature).
    bool primitive_id = false;
    bool operator==(const AdapterInfo&) const = default;
};

struct AdapterOptions {
    AdapterPreference preference = AdapterPreference::HardwareFirst;
};

struct DeviceDescriptor {
    std::string label{};
    // On the software renderer, each of the device's raster threads kept to
    // one of the process's cores in turn: for a device that draws a frame at
    // a time beside other work (a window's). A device drawing beside others
    // without pause does better where the scheduler puts its threads.
    bool spread_raster_threads = false;
};

// The preference after the environment has spoken: a null or empty value
// keeps `fallback`; "software" and "hardware" force that kind.
Result<AdapterPreference> preference_from_env(const char* value, AdapterPreference fallback);

// The adapter to use among `candidates` (discrete, integrated, virtual, other
// GPUs, then the software renderer), or an Adapter error that says why none fits.
Result<std::size_t> choose_adapter(std::span<const AdapterInfo> candidates, AdapterPreference preference);

class Adapter {
public:
    explicit Adapter(std::shared_ptr<const detail::AdapterState> state);

    const AdapterInfo& info() const;

    // Opens a device with its one graphics queue.
    Result<Device> request_device(const DeviceDescriptor& descriptor = {}) const;

private:
    std::shared_ptr<const detail::AdapterState> state_;
};

}  // namespace engine::gpu
