#pragma once
// NOT YET CONNECTED. The environment-map module (Radiance pictures into
// mip-mapped maps) is not in the tree yet. This is all the process-wide cache
// needs of it; define it over that module's envmap::load_hdr when it lands,
// then move it out of pending/. Until then nothing may call environment_map.
#include <memory>
#include <string>
#include <variant>

namespace engine::envmap {
struct EnvMap;
}

namespace ffi::pending {

// The map read from a Radiance file, or the reader's error text (which
// starts with the path and ": ").
std::variant<std::shared_ptr<const engine::envmap::EnvMap>, std::string> read_hdr(
    const std::string& path);

}  // namespace ffi::pending
