#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace ffi {

// The interface fingerprint this engine side was compiled with.
uint64_t interface_fingerprint();

// The build ID of the engine's code in hex; empty when the linker gave none.
std::string engine_build_id();

// Where the engine keeps files for later runs of its build; none without a folder.
std::optional<std::filesystem::path> engine_cache_folder();

}  // namespace ffi
