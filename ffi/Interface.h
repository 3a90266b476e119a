#pragma once
#include <cstdint>

namespace ffi {

// The interface fingerprint this engine side was compiled with.
uint64_t interface_fingerprint();

}  // namespace ffi
