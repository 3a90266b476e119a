#pragma once
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace engine::gpu {

// SPIR-V of a shader stage built into the engine, by file name
// ("scene_bg.frag"); empty when there is no such stage.
std::span<const uint32_t> shader_spirv(std::string_view name);

// Names of every embedded stage.
std::vector<std::string_view> shader_names();

}  // namespace engine::gpu
