#pragma once
// Host-visible memory that carries queue writes to the GPU. Writes take slices
// of a chunk; the chunks of a submission are reused once its fence signals.
#include <vulkan/vulkan.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace engine::gpu::detail {

struct DeviceCore;

struct StagingChunk {
    std::shared_ptr<DeviceCore> core;
    VkBuffer buffer = VK_NULL_HANDLE;
    VkDeviceMemory memory = VK_NULL_HANDLE;
    std::byte* mapped = nullptr;
    uint64_t size = 0;
    uint64_t used = 0;
    StagingChunk(std::shared_ptr<DeviceCore> core, uint64_t size);
    ~StagingChunk();
    StagingChunk(const StagingChunk&) = delete;
    StagingChunk& operator=(const StagingChunk&) = delete;
};

struct StagingSlice {
    VkBuffer buffer = VK_NULL_HANDLE;
    uint64_t offset = 0;
    std::byte* data = nullptr;
};

class StagingBelt {
public:
    static constexpr uint64_t kChunkSize = 1 << 20;
    static constexpr uint64_t kAlignment = 16;  // covers every texel size and copy rule
    static constexpr std::size_t kSpareChunks = 4;
    // Chunks bigger than kChunkSize (a whole picture's upload) kept for the
    // next frame's upload of the same size instead of allocating again.
    static constexpr std::size_t kSpareLargeChunks = 2;

    StagingSlice allocate(const std::shared_ptr<DeviceCore>& core, uint64_t size);
    // The chunks written since the last call; they belong to one submission now.
    std::vector<std::unique_ptr<StagingChunk>> take_used();
    void recycle(std::vector<std::unique_ptr<StagingChunk>> chunks);

private:
    std::vector<std::unique_ptr<StagingChunk>> active_;
    std::vector<std::unique_ptr<StagingChunk>> spare_;
};

}  // namespace engine::gpu::detail
