#pragma once
// An open GPU device and its queue; every other GPU object is made here.
// A device (a queue of ours) and what is made from it are used by one thread
// at a time, but for the create_* calls (pipelines, with the shader modules and layouts they
// need, textures, bind groups), which several threads may make at once: each
// makes objects of its own, and what they share is behind a lock.
// Each create_* is defined next to the object it makes (Buffer.cpp, ...).
#include <cstdint>
#include <memory>
#include <optional>
#include <span>

#include "engine/gpu/Adapter.h"
#include "engine/gpu/BindGroup.h"
#include "engine/gpu/BindGroupLayout.h"
#include "engine/gpu/Buffer.h"
#include "engine/gpu/CommandEncoder.h"
#include "engine/gpu/Error.h"
#include "engine/gpu/PipelineLayout.h"
#include "engine/gpu/Queue.h"
#include "engine/gpu/RenderPipeline.h"
#include "engine/gpu/Sampler.h"
#include "engine/gpu/ShaderModule.h"
#include "engine/gpu/Texture.h"

namespace engine::gpu {

namespace detail {
struct DeviceCore;
struct QueueState;
}  // namespace detail

// Caller memory that is to back a texture without a copy. The memory must
// outlive the texture and every submission that uses it.
struct HostMemory {
    void* pointer = nullptr;
    uint64_t byte_size = 0;
    uint64_t bytes_per_row = 0;
};

class Device {
public:
    Device(std::shared_ptr<detail::DeviceCore> core, std::shared_ptr<detail::QueueState> queue);

    Queue queue() const;
    // This device with a queue of its own, for another engine on another
    // thread: its writes, submissions and waits are apart from this one's,
    // what either makes (pipelines above all) serves both, and the GPU runs
    // the two queues' work one submission after the other.
    Device share() const;
    const AdapterInfo& adapter_info() const;
    bool supports_sample_count(TextureFormat format, uint32_t count) const;
    // True once the device has failed for good (a wait that only ran out of
    // time does not count): nothing more runs on it.
    bool lost() const;

    Buffer create_buffer(const BufferDescriptor& descriptor) const;
    // A buffer holding `contents` once the next submission starts.
    Buffer create_buffer_init(const BufferDescriptor& descriptor, std::span<const std::byte> contents) const;
    Texture create_texture(const TextureDescriptor& descriptor) const;
    // A texture over the memory of `owner` (one made by create_texture), for
    // two targets never in use at once: whichever is drawn next takes the
    // memory over first (CommandEncoder::take_over), and the other's texels
    // are then undefined. Bound at the first offset from `offset` its
    // alignment allows; its own memory where the owner's cannot hold it
    // there. Textures over one owner at offsets that do not overlap
    // (Texture::memory_end) may be in use at once. Pages are handed back
    // through the owner.
    Texture create_texture_over(const TextureDescriptor& descriptor, const Texture& owner, uint64_t offset = 0) const;
    // Gives the pages behind a texture made by create_texture back to the
    // system once this queue's work is done with them; its texels are then
    // undefined, and the next draw into it makes the pages afresh. Only for
    // memory the host shares with the device (the software renderer's):
    // answers the bytes given back, and 0 where nothing changed.
    uint64_t hand_back_pages(const Texture& texture) const;
    // The same without waiting: none (and nothing changes) while work
    // submitted to this queue still runs. The writes waiting for the next
    // submission stay waiting; a copy destination is left alone while any do.
    std::optional<uint64_t> hand_back_idle_pages(const Texture& texture) const;
    // A texture on caller memory (one mip level, one sample). A HostMemory
    // error means the memory cannot be shared as it is: copy through the queue
    // instead (Queue::write_texture, CommandEncoder::copy_texture_to_buffer).
    Result<Texture> wrap_host_texture(const TextureDescriptor& descriptor, const HostMemory& memory) const;
    Sampler create_sampler(const SamplerDescriptor& descriptor) const;
    BindGroupLayout create_bind_group_layout(const BindGroupLayoutDescriptor& descriptor) const;
    BindGroup create_bind_group(const BindGroupDescriptor& descriptor) const;
    PipelineLayout create_pipeline_layout(const PipelineLayoutDescriptor& descriptor) const;
    ShaderModule create_shader_module(const ShaderModuleDescriptor& descriptor) const;
    RenderPipeline create_render_pipeline(const RenderPipelineDescriptor& descriptor) const;
    CommandEncoder create_command_encoder(std::string label = {}) const;

    const std::shared_ptr<detail::DeviceCore>& core() const { return core_; }

private:
    std::shared_ptr<detail::DeviceCore> core_;
    std::shared_ptr<detail::QueueState> queue_;
};

}  // namespace engine::gpu
