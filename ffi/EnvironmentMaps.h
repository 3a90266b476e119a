#pragma once
// The process-wide environment maps read from Radiance files.
#include <memory>
#include <string>
#include <string_view>
#include <variant>

namespace engine::envmap {
struct EnvMap;
}

namespace ffi {

// The shared map of the file at `path` (compared exactly as given), read on
// the first request; or the reader's error text, which is not remembered.
// Take it before the renderer's own lock.
std::variant<std::shared_ptr<const engine::envmap::EnvMap>, std::string> environment_map(
    std::string_view path);

}  // namespace ffi
