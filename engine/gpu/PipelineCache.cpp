#include "engine/gpu/detail/PipelineCache.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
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

std::string hex(const uint8_t* bytes, size_t n) {
    static const char kDigits[] = "0123456789abcdef";
    std::string out;
    for (size_t i = 0; i < n; ++i) {
        out += kDigits[bytes[i] >> 4];
        out += kDigits[bytes[i] & 15];
    }
    return out;
}

}  // namespace

std::optional<std::filesystem::path> pipeline_cache_file(const VkPhysicalDeviceProperties& props) {
    std::filesystem::path folder;
    const char* xdg = std::getenv("XDG_CACHE_HOME");
    const char* home = std::getenv("HOME");
    // Relative values are to be ignored, as the base directory rules say.
    if (xdg && xdg[0] == '/') {
        folder = xdg;
    } else if (home && home[0] == '/') {
        folder = std::filesystem::path(home) / ".cache";
    } else {
        return std::nullopt;
    }
    return folder / "Kestrune" / ("pipelines-" + hex(props.pipelineCacheUUID, VK_UUID_SIZE) + ".bin");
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
    if (vkCreatePipelineCache(device, &info, nullptr, &cache) == VK_SUCCESS) return cache;
    info.initialDataSize = 0;
    info.pInitialData = nullptr;
    if (vkCreatePipelineCache(device, &info, nullptr, &cache) == VK_SUCCESS) return cache;
    return VK_NULL_HANDLE;
}

void save_pipeline_cache(VkDevice device, VkPipelineCache cache, const VkPhysicalDeviceProperties& props) {
    if (!cache) return;
    const auto file = pipeline_cache_file(props);
    if (!file) return;
    size_t size = 0;
    if (vkGetPipelineCacheData(device, cache, &size, nullptr) != VK_SUCCESS || size == 0 || size > kMostBytes) return;
    std::vector<char> data(size);
    if (vkGetPipelineCacheData(device, cache, &size, data.data()) != VK_SUCCESS) return;
    data.resize(size);
    std::error_code ec;
    std::filesystem::create_directories(file->parent_path(), ec);
    if (ec) return;
    // Written beside the file, then renamed over it: a reader sees the old
    // file or the new, never half of one.
    auto temporary = *file;
    temporary += "." + std::to_string(::getpid()) + "." + std::to_string(reinterpret_cast<uintptr_t>(cache)) + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(data.data(), static_cast<std::streamsize>(data.size()));
        out.close();
        if (!out) {
            std::filesystem::remove(temporary, ec);
            return;
        }
    }
    std::filesystem::rename(temporary, *file, ec);
    if (ec) std::filesystem::remove(temporary, ec);
}

}  // namespace engine::gpu::detail
