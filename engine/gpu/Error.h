#pragma once
// Two kinds of failure leave the GPU layer. Errors are conditions a caller can
// act on (no adapter, no device, a lost device, host memory that cannot be
// shared) and come back as values. Faults are broken rules of use or a driver
// refusing an object the program needs (out of memory, an impossible
// descriptor); they are thrown, like a panic of the GPU abstraction.
#include <stdexcept>
#include <string>

#include "engine/util/Result.h"

namespace engine::gpu {

enum class ErrorCode {
    Adapter,     // no usable Vulkan adapter (or no Vulkan at all)
    Device,      // the adapter refused to open a device
    DeviceLost,  // the device stopped working; nothing more can run on it
    HostMemory,  // caller memory cannot be used by the GPU without a copy
    Stopped,     // the caller asked the work to stop before its end; nothing failed
};

struct Error {
    ErrorCode code = ErrorCode::Adapter;
    std::string message{};
    bool operator==(const Error&) const = default;
};

template <class T>
using Result = engine::Result<T, Error>;
using Status = engine::Status<Error>;

class Fault : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace engine::gpu
