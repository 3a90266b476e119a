#pragma once
// Host-visible memory that carries queue writes to the GPU. Writes take slices
// of a chunk; the chunks of a submission are reused once its fence signals.
#include <vulkan/vulkan.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace engine::gpu::detail {

struct DeviceCore;

// A chunk goes before its device: it is held by a queue or by the device's spares.
struct StagingChunk {
    VkDevice device = VK_NULL_HANDLE;
    VkBuffer buffer = VK_NULL_HANDLE;
    VkDeviceMemory memory = VK_NULL_HANDLE;
    std::byte* mapped = nullptr;
    uint64_t size = 0;
    uint64_t used = 0;
    StagingChunk(DeviceCore& core, uint64_t size);
    ~StagingChunk();
    StagingChunk(const StagingChunk&) = delete;
    StagingChunk& operator=(const StagingChunk&) = delete;
};

struct StagingSlice {
    VkBuffer buffer = VK_NULL_HANDLE;
    uint64_t offset = 0;
    std::byte* data = nullptr;
};

inline constexpr uint64_t kStagingChunkSize = 1 << 20;

// The chunks of a device that no submission holds, for all its queues: the
// engines sharing a device keep one set of spares between them.
class StagingSpares {
public:
    static constexpr std::size_t kSpareChunks = 4;
    // Chunks bigger than kStagingChunkSize (a whole picture's upload) kept for
    // the next frame's upload of the same size instead of allocating again.
    static constexpr std::size_t kSpareLargeChunks = 2;

    // The smallest spare chunk that holds `size` bytes, if there is one.
    std::unique_ptr<StagingChunk> take(uint64_t size);
    // Keeps a few of each kind; the rest go.
    void give(std::vector<std::unique_ptr<StagingChunk>> chunks);
    void clear();

private:
    std::mutex mutex_;
    std::vector<std::unique_ptr<StagingChunk>> spare_;
};

// One queue's writes in flight.
class StagingBelt {
public:
    static constexpr uint64_t kAlignment = 16;  // covers every texel size and copy rule

    StagingSlice allocate(DeviceCore& core, uint64_t size);
    // The chunks written since the last call; they belong to one submission now.
    std::vector<std::unique_ptr<StagingChunk>> take_used();

private:
    std::vector<std::unique_ptr<StagingChunk>> active_;
};

}  // namespace engine::gpu::detail
