#include "engine/gpu/detail/PipelineCache.h"

#include "engine/gpu/detail/LayerGate.h"

#include "engine/util/CacheFolder.h"

#include <cstring>
#include <fstream>
#include <iterator>
#include <span>
#include <string>
#include <system_error>
#include <vector>

namespace engine::gpu::detail {

namespace {

// Larger files are not ours to read.
constexpr std::uintmax_t kMostBytes = 256u << 20;

// The header every Vulkan pipeline cache starts with (version one).
struct Header {
    uint32_t length;
    uint32_t version;
    uint32_t vendor;
    uint32_t device;
    uint8_t uuid[VK_UUID_SIZE];
};

bool written_by(const std::vector<char>& data, const VkPhysicalDeviceProperties& props) {
    if (data.size() < sizeof(Header)) return false;
    Header h;
    std::memcpy(&h, data.data(), sizeof h);
    return h.length >= sizeof(Header) && h.version == VK_PIPELINE_CACHE_HEADER_VERSION_ONE &&
           h.vendor == props.vendorID && h.device == props.deviceID &&
           std::memcmp(h.uuid, props.pipelineCacheUUID, VK_UUID_SIZE) == 0;
}


}  // namespace

std::optional<std::filesystem::path> pipeline_cache_file(const VkPhysicalDeviceProperties& props) {
    const auto folder = util::cache_folder();
    if (!folder) return std::nullopt;
    return *folder / ("pipelines-" + util::hex(props.pipelineCacheUUID, VK_UUID_SIZE) + ".bin");
}

VkPipelineCache open_pipeline_cache(VkDevice device, const VkPhysicalDeviceProperties& props) {
    std::vector<char> data;
    if (const auto file = pipeline_cache_file(props)) {
        std::error_code ec;
        const auto size = std::filesystem::file_size(*file, ec);
        if (!ec && size <= kMostBytes) {
            std::ifstream in(*file, std::ios::binary);
            data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
            if (!in.good() && !in.eof()) data.clear();
        }
    }
    if (!written_by(data, props)) data.clear();
    VkPipelineCacheCreateInfo info{};
    info.sType = VK_STRUCTURE_TYPE_PIPELINE_CACHE_CREATE_INFO;
    info.initialDataSize = data.size();
    info.pInitialData = data.empty() ? nullptr : data.data();
    VkPipelineCache cache = VK_NULL_HANDLE;
    if (gated(vkCreatePipelineCache, device, &info, nullptr, &cache) == VK_SUCCESS) return cache;
    info.initialDataSize = 0;
    info.pInitialData = nullptr;
    if (gated(vkCreatePipelineCache, device, &info, nullptr, &cache) == VK_SUCCESS) return cache;
    return VK_NULL_HANDLE;
}

void save_pipeline_cache(VkDevice device, VkPipelineCache cache, const VkPhysicalDeviceProperties& props) {
    if (!cache) return;
    const auto file = pipeline_cache_file(props);
    if (!file) return;
    size_t size = 0;
    if (gated(vkGetPipelineCacheData, device, cache, &size, nullptr) != VK_SUCCESS || size == 0 || size > kMostBytes)
        return;
    std::vector<char> data(size);
    if (gated(vkGetPipelineCacheData, device, cache, &size, data.data()) != VK_SUCCESS) return;
    data.resize(size);
    util::replace_file(*file, std::span(reinterpret_cast<const uint8_t*>(data.data()), data.size()));
}

}  // namespace engine::gpu::detail
