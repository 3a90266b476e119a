#include "engine/gpu/Queue.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <vector>

#include "engine/gpu/detail/Copy.h"
#include "engine/gpu/detail/RasterTime.h"
#include "engine/gpu/detail/State.h"

namespace engine::gpu {
namespace detail {

namespace {

Error lost(std::string why) { return Error{ErrorCode::DeviceLost, "the GPU device was lost: " + why}; }

std::atomic<bool> loss_injected{false};

std::string seconds(uint64_t ns) {
    const uint64_t whole = ns / 1'000'000'000ull;
    if (whole >= 1) return std::to_string(whole) + (whole == 1 ? " second" : " seconds");
    return std::to_string(ns / 1'000'000ull) + " ms";
}

// With the layer's gate on, a wait is made of short ones: a device being made
// elsewhere then waits for the slice, not for the frame.
VkResult wait_for_fence(VkDevice device, VkFence fence, uint64_t limit_ns) {
    if (!layer_gate_on.load(std::memory_order_acquire)) return vkWaitForFences(device, 1, &fence, VK_TRUE, limit_ns);
    constexpr uint64_t kSlice = 10'000'000;  // 10 ms
    for (uint64_t waited = 0;; waited += kSlice) {
        const uint64_t slice = std::min(kSlice, limit_ns - std::min(waited, limit_ns));
        const VkResult r = gated(vkWaitForFences, device, 1, &fence, VK_TRUE, slice);
        if (r != VK_TIMEOUT || waited + slice >= limit_ns) return r;
    }
}

// On the software device a submission that outlasts the limit while the
// raster threads still work is slow (a busy machine), not lost: it is waited
// for again, up to a far longer bound. `waited_ns` is how long it waited.
VkResult wait_working(const DeviceCore& core, VkFence fence, uint64_t limit_ns, uint64_t& waited_ns) {
    const bool software = core.info.kind == AdapterKind::Cpu;
    waited_ns = 0;
    // Reading the raster threads' time opens a file for every thread of the
    // process: a first short wait, within which most frames end, reads none;
    // a submission that outlasts it is judged over the rest of the limit.
    uint64_t stretch = limit_ns;
    if (software && limit_ns >= kSlowestFrameNs * 10) {
        const VkResult r = wait_for_fence(core.device, fence, kSlowestFrameNs);
        waited_ns = kSlowestFrameNs;
        if (r != VK_TIMEOUT) return r;
        stretch = limit_ns - kSlowestFrameNs;
    }
    for (;;) {
        const uint64_t before = software ? raster_cpu_ticks() : 0;
        const VkResult r = wait_for_fence(core.device, fence, stretch);
        waited_ns += stretch;
        if (r != VK_TIMEOUT || !software || waited_ns >= kSlowestSoftwareNs) return r;
        if (raster_cpu_ticks() - before < working_ticks(stretch)) return r;
        stretch = limit_ns;
    }
}

}  // namespace

void DeviceCore::free_destroyed_pipelines() {
    const uint64_t destroyed = pipelines_destroyed.load();
    if (info.kind != AdapterKind::Cpu || lost || destroyed_freed.load() == destroyed) return;
    // The driver frees them after a submission's work is handed on, and runs
    // submissions in turn: the second one's fence is signalled after the
    // first one's frees.
    VkFence fence = VK_NULL_HANDLE;
    const auto fence_info = detail::make<VkFenceCreateInfo>(VK_STRUCTURE_TYPE_FENCE_CREATE_INFO);
    if (gated(vkCreateFence, device, &fence_info, nullptr, &fence) != VK_SUCCESS) return;
    const auto nothing = detail::make<VkSubmitInfo>(VK_STRUCTURE_TYPE_SUBMIT_INFO);
    VkResult r = VK_SUCCESS;
    {
        std::lock_guard submitting(queue_mutex);
        r = gated(vkQueueSubmit, queue, 1, &nothing, VK_NULL_HANDLE);
        if (r == VK_SUCCESS) r = gated(vkQueueSubmit, queue, 1, &nothing, fence);
    }
    // A lost device answers at once.
    if (r == VK_SUCCESS) {
        (void)wait_for_fence(device, fence, UINT64_MAX);
        destroyed_freed = destroyed;
    }
    gated(vkDestroyFence, device, fence, nullptr);
}

VkCommandBuffer QueueState::pending_commands() {
    if (!pending) pending = commands->allocate();
    return pending;
}

Status QueueState::submit_locked(CommandState* work) {
    if (core->lost) {
        if (work) work->pool->free(std::exchange(work->cmd, VK_NULL_HANDLE));
        return fail(lost("earlier work failed"));
    }
    retire_locked(false);
    Submission s;
    if (pending) {
        check(gated(vkEndCommandBuffer, pending), "vkEndCommandBuffer (uploads)");
        s.commands.push_back(std::exchange(pending, VK_NULL_HANDLE));
        s.used = std::move(pending_used);
        pending_used.clear();
        pending_bytes = 0;
    }
    if (work) {
        s.commands.push_back(std::exchange(work->cmd, VK_NULL_HANDLE));
        for (auto& u : work->used) s.used.push_back(std::move(u));
        work->used.clear();
    }
    s.staging = staging.take_used();
    if (s.commands.empty()) {
        core->staging_spares.give(std::move(s.staging));
        return Ok{};
    }

    if (free_fences.empty()) {
        auto info = detail::make<VkFenceCreateInfo>(VK_STRUCTURE_TYPE_FENCE_CREATE_INFO);
        VkFence fence = VK_NULL_HANDLE;
        check(gated(vkCreateFence, core->device, &info, nullptr, &fence), "vkCreateFence");
        free_fences.push_back(fence);
    }
    s.fence = free_fences.back();
    free_fences.pop_back();

    auto info = detail::make<VkSubmitInfo>(VK_STRUCTURE_TYPE_SUBMIT_INFO);
    info.commandBufferCount = static_cast<uint32_t>(s.commands.size());
    info.pCommandBuffers = s.commands.data();
    VkResult r = VK_ERROR_DEVICE_LOST;
    if (!loss_injected.exchange(false)) {
        std::lock_guard submitting(core->queue_mutex);
        r = detail::gated(vkQueueSubmit, core->queue, 1, &info, s.fence);
    }
    if (r == VK_SUCCESS) {
        in_flight.push_back(std::move(s));
        return Ok{};
    }
    // Nothing was submitted: release the work at once.
    for (VkCommandBuffer cmd : s.commands) commands->free(cmd);
    free_fences.push_back(s.fence);
    core->staging_spares.give(std::move(s.staging));
    if (r == VK_ERROR_DEVICE_LOST) {
        core->lost = true;
        return fail(lost("the submission failed"));
    }
    check(r, "vkQueueSubmit");
    return Ok{};
}

Status QueueState::wait_locked() {
    if (pending) {
        if (auto st = submit_locked(nullptr); !st) return st;
    }
    // Submissions finish in order. Each has the stall limit from the moment
    // the one before it finished (or the wait began): a long frame made of
    // many sub-frames is work, not a stall.
    VkResult r = VK_SUCCESS;
    uint64_t waited_ns = 0;
    if (!core->lost) {
        for (const auto& s : in_flight) {
            r = wait_working(*core, s.fence, stall_limit_ns, waited_ns);
            if (r != VK_SUCCESS) break;
        }
    }
    if (r == VK_TIMEOUT) {
        // Still running, perhaps only slowly: keep the work (the GPU may still
        // touch its memory) and let the next wait take it up again.
        retire_locked(false);
        return fail(Error{ErrorCode::DeviceLost, "the GPU device stopped answering: a submission did not finish within " +
                                                     seconds(waited_ns)});
    }
    if (r == VK_ERROR_DEVICE_LOST) core->lost = true;
    if (core->lost) {
        // A lost device runs nothing more; drop the work so its resources can go.
        {
            std::lock_guard idle(core->queue_mutex);
            detail::gated(vkDeviceWaitIdle, core->device);
        }
        retire_locked(true);
        return fail(lost("the work failed"));
    }
    check(r, "vkWaitForFences");
    retire_locked(true);
    return Ok{};
}

void QueueState::bound_pending_locked() {
    if (!pending || (pending_bytes <= kMostPendingBytes && pending_used.size() <= kMostPendingObjects)) return;
    // Uploads that outrun the GPU wait for the batch before rather than pile
    // up behind it: what that batch held goes as this one is submitted.
    if (!core->lost && !in_flight.empty()) (void)wait_for_fence(core->device, in_flight.back().fence, stall_limit_ns);
    // A lost device fails the next wait or submission as well: nothing to report here.
    (void)submit_locked(nullptr);
}

void QueueState::retire_locked(bool all) {
    for (auto it = in_flight.begin(); it != in_flight.end();) {
        if (!all && detail::gated(vkGetFenceStatus, core->device, it->fence) != VK_SUCCESS) {
            ++it;
            continue;
        }
        for (VkCommandBuffer cmd : it->commands) commands->free(cmd);
        detail::gated(vkResetFences, core->device, 1, &it->fence);
        free_fences.push_back(it->fence);
        core->staging_spares.give(std::move(it->staging));
        it = in_flight.erase(it);
    }
}

QueueState::~QueueState() {
    std::lock_guard lock(mutex);
    // Only this queue's work: other engines' on the device run on. A lost
    // device answers at once.
    for (const Submission& s : in_flight) (void)wait_for_fence(core->device, s.fence, UINT64_MAX);
    if (pending) {
        detail::gated(vkEndCommandBuffer, pending);
        commands->free(pending);
    }
    // Every submission has finished (or died).
    retire_locked(true);
    for (VkFence f : free_fences) detail::gated(vkDestroyFence, core->device, f, nullptr);
}

}  // namespace detail

void inject_device_loss() { detail::loss_injected = true; }

void Queue::write_buffer(const Buffer& buffer, uint64_t offset, std::span<const std::byte> data) const {
    const auto& b = *buffer.state();
    if (offset > b.size || data.size() > b.size - offset) {
        throw Fault("write of " + std::to_string(data.size()) + " bytes at " + std::to_string(offset) +
                    " overruns buffer \"" + b.label + "\" of " + std::to_string(b.size) + " bytes");
    }
    if (data.empty()) return;
    std::lock_guard lock(state_->mutex);
    detail::StagingSlice slice = state_->staging.allocate(*state_->core, data.size());
    std::memcpy(slice.data, data.data(), data.size());
    VkCommandBuffer cmd = state_->pending_commands();
    detail::barrier_before_transfer(cmd);
    VkBufferCopy region{slice.offset, offset, data.size()};
    detail::gated(vkCmdCopyBuffer, cmd, slice.buffer, b.buffer, 1, &region);
    detail::barrier_after_transfer(cmd);
    state_->pending_used.push_back(buffer.state());
    state_->pending_bytes += data.size();
    state_->bound_pending_locked();
}

void Queue::write_texture(const ImageCopyTexture& destination, std::span<const std::byte> data,
                          const ImageDataLayout& layout, Extent size) const {
    const detail::TextureState& t = *destination.texture.state();
    if (!has(t.usage, TextureUsage::CopyDst)) throw Fault("texture \"" + t.label + "\" is not a copy destination");
    static const std::string kData = "written data";
    detail::copy_region(t, destination.mip_level, destination.origin, size,
                        detail::BufferEnd{VK_NULL_HANDLE, data.size(), &kData, layout});

    // Rows go into staging packed tightly, whatever the caller's row stride.
    const uint64_t row = uint64_t(size.width) * bytes_per_texel(t.format);
    const uint64_t total = row * size.height;
    std::lock_guard lock(state_->mutex);
    detail::StagingSlice slice = state_->staging.allocate(*state_->core, total);
    for (uint32_t y = 0; y < size.height; ++y) {
        std::memcpy(slice.data + y * row, data.data() + layout.offset + uint64_t(y) * layout.bytes_per_row, row);
    }
    const VkBufferImageCopy region =
        detail::copy_region(t, destination.mip_level, destination.origin, size,
                            detail::BufferEnd{slice.buffer, slice.offset + total, &kData,
                                              ImageDataLayout{slice.offset, static_cast<uint32_t>(row)}});
    detail::record_buffer_to_texture(state_->pending_commands(), slice.buffer, t, region);
    state_->pending_used.push_back(destination.texture.state());
    state_->pending_bytes += total;
    state_->bound_pending_locked();
}

Status Queue::submit(CommandBuffer commands) const {
    std::unique_ptr<detail::CommandState> work = commands.release();
    if (!work) throw Fault("submitted an empty command buffer");
    std::lock_guard lock(state_->mutex);
    return state_->submit_locked(work.get());
}

Status Queue::wait() const {
    std::lock_guard lock(state_->mutex);
    return state_->wait_locked();
}

void Queue::set_stall_limit(std::chrono::nanoseconds limit) const {
    std::lock_guard lock(state_->mutex);
    state_->stall_limit_ns = static_cast<uint64_t>(std::max<int64_t>(limit.count(), 0));
}

}  // namespace engine::gpu
