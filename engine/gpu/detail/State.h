#pragma once
// The Vulkan objects behind each public handle. Handles share their state, so
// a view keeps its texture alive, a bind group what it binds, and work in
// flight everything it uses; each state destroys its Vulkan object last thing.
#include <atomic>
#include <deque>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/gpu/Adapter.h"
#include "engine/gpu/BindGroupLayout.h"
#include "engine/gpu/Error.h"
#include "engine/gpu/Texture.h"
#include "engine/gpu/Types.h"
#include "engine/gpu/ValidationLog.h"
#include "engine/gpu/detail/Staging.h"
#include "engine/gpu/detail/Vulkan.h"

namespace engine::gpu::detail {

using KeepAlive = std::vector<std::shared_ptr<const void>>;

struct InstanceState {
    VkInstance instance = VK_NULL_HANDLE;
    VkDebugUtilsMessengerEXT messenger = VK_NULL_HANDLE;
    std::shared_ptr<ValidationLog> log = std::make_shared<ValidationLog>();
    bool validation = false;
    PFN_vkSetDebugUtilsObjectNameEXT set_object_name = nullptr;
    ~InstanceState();
};

struct AdapterState {
    std::shared_ptr<InstanceState> instance;
    VkPhysicalDevice physical = VK_NULL_HANDLE;
    AdapterInfo info;
    uint32_t queue_family = 0;
    uint32_t api_version = 0;  // what the device will be opened with
};

struct RenderPipelineState;

// The device itself, shared by every object made on it.
struct DeviceCore {
    std::shared_ptr<InstanceState> instance;
    VkPhysicalDevice physical = VK_NULL_HANDLE;
    VkDevice device = VK_NULL_HANDLE;
    uint32_t queue_family = 0;
    AdapterInfo info;
    VkPhysicalDeviceMemoryProperties memory{};
    VkPhysicalDeviceLimits limits{};
    bool anisotropy = false;
    bool depth_bias_clamp = false;
    bool host_import = false;
    PFN_vkCmdBeginRendering begin_rendering = nullptr;
    PFN_vkCmdEndRendering end_rendering = nullptr;
    PFN_vkGetMemoryHostPointerPropertiesEXT host_pointer_properties = nullptr;
    std::atomic<bool> lost{false};
    // Compiled pipelines, seeded from and saved to the user's cache folder.
    VkPhysicalDeviceProperties properties{};
    VkPipelineCache pipeline_cache = VK_NULL_HANDLE;
    std::atomic<bool> pipelines_added{false};

    // Pipelines made on this device, by everything that describes them, for a
    // device that goes from one engine to the next (set before any is made):
    // the next engine's pipelines are then the last one's, not compiled again.
    bool keeps_pipelines = false;
    // Opened for several engines at once, each with a queue of its own:
    // what they upload alike (meshes) can be uploaded once, and a pipeline is
    // held by the engines drawing with it, not by the device.
    bool shared = false;
    // The process' shared device, whose frames drawn beside a watched one
    // give way to it (render/KeptDevices.h); the pictures' device draws on a
    // queue of its own and needs not.
    bool gives_way = false;
    struct KeptPipeline {
        // While the first to ask compiles it.
        std::shared_future<std::shared_ptr<RenderPipelineState>> compiling;
        // Once made, on a device kept for the next engine; on a shared one
        // the pipeline goes with the last engine that holds it.
        std::shared_ptr<RenderPipelineState> held;
        std::weak_ptr<RenderPipelineState> made;
    };
    std::mutex kept_mutex;
    std::unordered_map<std::string, KeptPipeline> kept_pipelines;
    // On a shared device, those made or asked for while on stay past their
    // engines until it is turned off (guarded by `kept_mutex`).
    bool holding = false;
    void hold_pipelines(bool on);
    // Every driver compile of a pipeline on this device.
    std::atomic<uint64_t> pipelines_compiled{0};
    // Drops the kept pipelines, which hold the device: before it is let go.
    void forget_kept_pipelines();

    // The device's one Vulkan queue, which every queue of ours submits to
    // (engines sharing the device each have their own): held while submitting.
    VkQueue queue = VK_NULL_HANDLE;
    std::mutex queue_mutex;
    StagingSpares staging_spares;

    // The software driver frees a pipeline that has drawn only at the next
    // submission to its queue, so a window standing still after pipelines
    // went (a batch of pictures ending, an engine closing) kept them, 140 MB
    // after a 1080p window's opening, until its next frame. Submits nothing
    // twice, waiting for the second, when pipelines went since the last call.
    void free_destroyed_pipelines();
    std::atomic<uint64_t> pipelines_destroyed{0};
    std::atomic<uint64_t> destroyed_freed{0};

    ~DeviceCore();
};

// Command buffers are recorded on the thread of the queue they go to, so
// each queue of ours has a pool of its own (a pool's buffers are recorded by
// one thread at a time).
struct CommandPoolState {
    std::shared_ptr<DeviceCore> core;
    std::mutex mutex;
    VkCommandPool pool = VK_NULL_HANDLE;

    VkCommandBuffer allocate();
    void free(VkCommandBuffer cmd);
    ~CommandPoolState();
};

struct BufferState {
    std::shared_ptr<DeviceCore> core;
    std::string label;
    VkBuffer buffer = VK_NULL_HANDLE;
    VkDeviceMemory memory = VK_NULL_HANDLE;
    uint64_t size = 0;
    BufferUsage usage = BufferUsage::None;
    std::byte* mapped = nullptr;
    ~BufferState();
};

struct TextureState {
    std::shared_ptr<DeviceCore> core;
    std::string label;
    VkImage image = VK_NULL_HANDLE;
    VkDeviceMemory memory = VK_NULL_HANDLE;
    TextureFormat format = TextureFormat::Rgba8UnormSrgb;
    Extent size;
    uint32_t mip_levels = 1;
    uint32_t samples = 1;
    TextureUsage usage = TextureUsage::None;
    // The layout between uses; every command that needs another one returns
    // the texture to it, so no layout has to be tracked across command buffers.
    VkImageLayout resting = VK_IMAGE_LAYOUT_GENERAL;
    bool host_backed = false;  // memory is the caller's
    uint64_t memory_size = 0;  // of `memory`
    uint64_t memory_end = 0;   // where the texels end in the memory they are bound to
    uint32_t memory_type = 0;  // of `memory`
    // The texture whose memory this one lies in (Device::create_texture_over);
    // `memory` is then not this texture's own.
    std::shared_ptr<TextureState> memory_owner;
    bool host_visible = false;  // `memory` can be mapped
    void* mapped = nullptr;     // `memory` once mapped to hand its pages back; unmapped as it is freed
    Extent level_size(uint32_t mip) const;
    ~TextureState();
};

VkImageLayout resting_layout(TextureUsage usage, TextureFormat format);
// Size, mip levels, usage and sample count must make sense; faults otherwise.
void check_texture_descriptor(const DeviceCore& core, const TextureDescriptor& descriptor);

struct TextureViewState {
    std::shared_ptr<TextureState> texture;
    std::string label;
    VkImageView view = VK_NULL_HANDLE;
    uint32_t base_mip = 0;
    uint32_t mip_count = 1;
    ~TextureViewState();
};

struct SamplerState {
    std::shared_ptr<DeviceCore> core;
    std::string label;
    VkSampler sampler = VK_NULL_HANDLE;
    bool compare = false;
    ~SamplerState();
};

struct BindGroupLayoutState {
    std::shared_ptr<DeviceCore> core;
    std::string label;
    VkDescriptorSetLayout layout = VK_NULL_HANDLE;
    std::vector<BindGroupLayoutEntry> entries;
    ~BindGroupLayoutState();
};

VkDescriptorType descriptor_type(BindingType type);

struct BindGroupState {
    std::shared_ptr<BindGroupLayoutState> layout;
    std::string label;
    VkDescriptorPool pool = VK_NULL_HANDLE;
    VkDescriptorSet set = VK_NULL_HANDLE;
    KeepAlive resources;
    ~BindGroupState();
};

struct PipelineLayoutState {
    std::shared_ptr<DeviceCore> core;
    std::string label;
    VkPipelineLayout layout = VK_NULL_HANDLE;
    std::vector<std::shared_ptr<BindGroupLayoutState>> groups;
    ~PipelineLayoutState();
};

struct ShaderModuleState {
    std::shared_ptr<DeviceCore> core;
    std::string label;
    VkShaderModule module = VK_NULL_HANDLE;
    uint64_t code_hash = 0;  // of the SPIR-V words, for kept pipelines
    std::vector<uint32_t> words;  // the code, for stages specialised before the driver sees them
    ~ShaderModuleState();
};

struct RenderPipelineState {
    std::shared_ptr<PipelineLayoutState> layout;
    std::string label;
    VkPipeline pipeline = VK_NULL_HANDLE;
    ~RenderPipelineState();
};

// A command buffer being recorded, or finished and waiting for submission.
struct CommandState {
    std::shared_ptr<DeviceCore> core;
    std::shared_ptr<CommandPoolState> pool;
    std::string label;
    VkCommandBuffer cmd = VK_NULL_HANDLE;
    KeepAlive used;
    bool pass_open = false;
    void keep(std::shared_ptr<const void> object) { used.push_back(std::move(object)); }
    // Layout changes wait here and are recorded together, as one barrier,
    // before the next command that touches an image or ends the buffer: a
    // pass's end and the next pass's start cost one barrier, not one per
    // attachment and side.
    void add_barrier(const ImageBarrier& b);
    // The command buffer with every waiting barrier recorded.
    VkCommandBuffer flushed();
    ~CommandState();

private:
    std::vector<VkImageMemoryBarrier> barriers_;
    VkPipelineStageFlags barrier_src_ = 0, barrier_dst_ = 0;
};

struct Submission {
    VkFence fence = VK_NULL_HANDLE;
    std::vector<VkCommandBuffer> commands;
    KeepAlive used;
    std::vector<std::unique_ptr<StagingChunk>> staging;
};

// A queue of ours on the device: the uploads waiting for its next submission
// and its submissions the GPU may still be running. Engines sharing a device
// have one each; they submit to the device's one Vulkan queue in turn.
struct QueueState {
    std::shared_ptr<DeviceCore> core;
    std::shared_ptr<CommandPoolState> commands;

    std::mutex mutex;
    VkCommandBuffer pending = VK_NULL_HANDLE;  // writes and first layouts, run before the next submission
    KeepAlive pending_used;
    uint64_t pending_bytes = 0;  // staged by the writes in `pending`
    // A renderer that is set up again and again without drawing (a lighter
    // one of a paused preview) would keep every write and every object they
    // replaced until it next draws: past these, the writes are submitted.
    static constexpr uint64_t kMostPendingBytes = uint64_t(32) << 20;
    static constexpr size_t kMostPendingObjects = 512;
    StagingBelt staging;
    std::deque<Submission> in_flight;
    std::vector<VkFence> free_fences;
    // How long one submission may run before a wait gives up on it.
    uint64_t stall_limit_ns = 120'000'000'000ull;

    // Callers hold `mutex`.
    VkCommandBuffer pending_commands();
    Status submit_locked(CommandState* work);
    Status wait_locked();
    // Submits the waiting writes once they hold more than the limits above.
    void bound_pending_locked();
    // Frees finished submissions; all: every one (the queue is idle or lost).
    void retire_locked(bool all);

    ~QueueState();
};

// A queue of ours on `core`, with a command pool of its own.
Result<std::shared_ptr<QueueState>> make_queue(const std::shared_ptr<DeviceCore>& core);

}  // namespace engine::gpu::detail
