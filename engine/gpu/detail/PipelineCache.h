#pragma once
// Compiled pipelines kept between runs, in the user's cache folder
// ($XDG_CACHE_HOME/Kestrune, else ~/.cache/Kestrune), one file per GPU.
#include <filesystem>
#include <optional>

#include "engine/gpu/detail/Vulkan.h"

namespace engine::gpu::detail {

struct DeviceCore;

// The file of this GPU's pipelines; none without a home or cache folder.
std::optional<std::filesystem::path> pipeline_cache_file(const VkPhysicalDeviceProperties& props);

// A pipeline cache seeded from the file when it is one this GPU wrote
// (anything else is ignored); VK_NULL_HANDLE only if the driver refuses an
// empty one.
VkPipelineCache open_pipeline_cache(VkDevice device, const VkPhysicalDeviceProperties& props);

// Writes the cache's contents to the file (whole or not at all); failures
// are ignored, the cache only saves time.
void save_pipeline_cache(VkDevice device, VkPipelineCache cache, const VkPhysicalDeviceProperties& props);

}  // namespace engine::gpu::detail
