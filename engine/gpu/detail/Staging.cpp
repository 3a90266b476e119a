#include "engine/gpu/detail/Staging.h"

#include <algorithm>

#include "engine/gpu/detail/State.h"

namespace engine::gpu::detail {

StagingChunk::StagingChunk(DeviceCore& core, uint64_t bytes) : device(core.device), size(bytes) {
    auto info = make<VkBufferCreateInfo>(VK_STRUCTURE_TYPE_BUFFER_CREATE_INFO);
    info.size = size;
    info.usage = VK_BUFFER_USAGE_TRANSFER_SRC_BIT;
    info.sharingMode = VK_SHARING_MODE_EXCLUSIVE;
    check(gated(vkCreateBuffer, core.device, &info, nullptr, &buffer), "vkCreateBuffer (staging)");
    VkMemoryRequirements req;
    detail::gated(vkGetBufferMemoryRequirements, core.device, buffer, &req);
    try {
        memory = allocate_memory(core, req, VK_MEMORY_PROPERTY_HOST_VISIBLE_BIT | VK_MEMORY_PROPERTY_HOST_COHERENT_BIT,
                                 "staging");
        check(gated(vkBindBufferMemory, core.device, buffer, memory, 0), "vkBindBufferMemory (staging)");
        void* p = nullptr;
        check(gated(vkMapMemory, core.device, memory, 0, VK_WHOLE_SIZE, 0, &p), "vkMapMemory (staging)");
        mapped = static_cast<std::byte*>(p);
    } catch (...) {
        detail::gated(vkFreeMemory, core.device, memory, nullptr);
        detail::gated(vkDestroyBuffer, core.device, buffer, nullptr);
        throw;
    }
}

StagingChunk::~StagingChunk() {
    detail::gated(vkDestroyBuffer, device, buffer, nullptr);
    detail::gated(vkFreeMemory, device, memory, nullptr);
}

std::unique_ptr<StagingChunk> StagingSpares::take(uint64_t size) {
    std::lock_guard lock(mutex_);
    auto best = spare_.end();
    for (auto it = spare_.begin(); it != spare_.end(); ++it) {
        if ((*it)->size >= size && (best == spare_.end() || (*it)->size < (*best)->size)) best = it;
    }
    if (best == spare_.end()) return nullptr;
    std::unique_ptr<StagingChunk> chunk = std::move(*best);
    spare_.erase(best);
    return chunk;
}

void StagingSpares::give(std::vector<std::unique_ptr<StagingChunk>> chunks) {
    std::vector<std::unique_ptr<StagingChunk>> dropped;  // freed outside the lock
    std::lock_guard lock(mutex_);
    for (auto& c : chunks) {
        // A big upload (a recording's frame copied in each frame) keeps its
        // chunk for the next; a few of each kind are enough.
        const bool large = c->size > kStagingChunkSize;
        const auto kept = std::count_if(spare_.begin(), spare_.end(),
                                        [&](const auto& s) { return (s->size > kStagingChunkSize) == large; });
        if (static_cast<std::size_t>(kept) < (large ? kSpareLargeChunks : kSpareChunks)) {
            spare_.push_back(std::move(c));
        } else {
            dropped.push_back(std::move(c));
        }
    }
}

void StagingSpares::clear() {
    std::lock_guard lock(mutex_);
    spare_.clear();
}

StagingSlice StagingBelt::allocate(DeviceCore& core, uint64_t size) {
    auto fits = [&](const StagingChunk& c) {
        uint64_t start = (c.used + kAlignment - 1) / kAlignment * kAlignment;
        return start + size <= c.size;
    };
    if (active_.empty() || !fits(*active_.back())) {
        std::unique_ptr<StagingChunk> chunk = core.staging_spares.take(size);
        if (!chunk) chunk = std::make_unique<StagingChunk>(core, std::max(size, kStagingChunkSize));
        chunk->used = 0;
        active_.push_back(std::move(chunk));
    }
    StagingChunk& c = *active_.back();
    uint64_t start = (c.used + kAlignment - 1) / kAlignment * kAlignment;
    c.used = start + size;
    return {c.buffer, start, c.mapped + start};
}

std::vector<std::unique_ptr<StagingChunk>> StagingBelt::take_used() { return std::exchange(active_, {}); }

}  // namespace engine::gpu::detail
