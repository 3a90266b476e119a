#include "engine/gpu/Device.h"
#include "engine/gpu/HostHeap.h"

#include <algorithm>
#include <vector>

#include "engine/gpu/detail/PipelineCache.h"
#include "engine/gpu/detail/RasterTime.h"
#include "engine/gpu/detail/State.h"

namespace engine::gpu {
namespace detail {

VkCommandBuffer CommandPoolState::allocate() {
    std::lock_guard lock(mutex);
    auto info = detail::make<VkCommandBufferAllocateInfo>(VK_STRUCTURE_TYPE_COMMAND_BUFFER_ALLOCATE_INFO);
    info.commandPool = pool;
    info.level = VK_COMMAND_BUFFER_LEVEL_PRIMARY;
    info.commandBufferCount = 1;
    VkCommandBuffer cmd = VK_NULL_HANDLE;
    check(gated(vkAllocateCommandBuffers, core->device, &info, &cmd), "vkAllocateCommandBuffers");
    auto begin = detail::make<VkCommandBufferBeginInfo>(VK_STRUCTURE_TYPE_COMMAND_BUFFER_BEGIN_INFO);
    begin.flags = VK_COMMAND_BUFFER_USAGE_ONE_TIME_SUBMIT_BIT;
    check(gated(vkBeginCommandBuffer, cmd, &begin), "vkBeginCommandBuffer");
    return cmd;
}

void CommandPoolState::free(VkCommandBuffer cmd) {
    if (!cmd) return;
    std::lock_guard lock(mutex);
    detail::gated(vkFreeCommandBuffers, core->device, pool, 1, &cmd);
}

CommandPoolState::~CommandPoolState() {
    if (pool) detail::gated(vkDestroyCommandPool, core->device, pool, nullptr);
}

void DeviceCore::hold_pipelines(bool on) {
    // Those no engine holds are destroyed after the lock, with this.
    std::vector<std::shared_ptr<RenderPipelineState>> let_go;
    std::lock_guard lock(kept_mutex);
    holding = on;
    for (auto& [key, kept] : kept_pipelines) {
        if (on) {
            if (!kept.held) kept.held = kept.made.lock();
        } else if (shared && kept.held) {
            let_go.push_back(std::move(kept.held));
        }
    }
}

void DeviceCore::forget_kept_pipelines() {
    std::unordered_map<std::string, KeptPipeline> kept;
    {
        std::lock_guard lock(kept_mutex);
        kept.swap(kept_pipelines);
    }
}

DeviceCore::~DeviceCore() {
    if (!device) return;
    staging_spares.clear();
    if (pipeline_cache) {
        if (pipelines_added) save_pipeline_cache(device, pipeline_cache, properties);
        detail::gated(vkDestroyPipelineCache, device, pipeline_cache, nullptr);
    }
    detail::gated_alone(vkDestroyDevice, device, nullptr);
    return_kept_heap();
}

Result<std::shared_ptr<QueueState>> make_queue(const std::shared_ptr<DeviceCore>& core) {
    auto commands = std::make_shared<CommandPoolState>();
    commands->core = core;
    auto pool = detail::make<VkCommandPoolCreateInfo>(VK_STRUCTURE_TYPE_COMMAND_POOL_CREATE_INFO);
    pool.flags = VK_COMMAND_POOL_CREATE_TRANSIENT_BIT;
    pool.queueFamilyIndex = core->queue_family;
    const VkResult r = detail::gated(vkCreateCommandPool, core->device, &pool, nullptr, &commands->pool);
    if (r != VK_SUCCESS) {
        return fail(Error{ErrorCode::Device, std::string("no command pool: ") + detail::result_name(r)});
    }
    auto queue = std::make_shared<QueueState>();
    queue->core = core;
    queue->commands = std::move(commands);
    return queue;
}

}  // namespace detail

namespace {

std::vector<const char*> device_extensions(const detail::AdapterState& a) {
    std::vector<const char*> out;
    if (a.api_version < VK_API_VERSION_1_3) out.push_back(VK_KHR_DYNAMIC_RENDERING_EXTENSION_NAME);
    if (a.info.host_memory_import) out.push_back(VK_EXT_EXTERNAL_MEMORY_HOST_EXTENSION_NAME);
    return out;
}

template <class F>
F device_fn(VkDevice device, const char* name) {
    return reinterpret_cast<F>(detail::gated(vkGetDeviceProcAddr, device, name));
}

void load_functions(detail::DeviceCore& core, uint32_t api) {
    const bool core13 = api >= VK_API_VERSION_1_3;
    core.begin_rendering =
        device_fn<PFN_vkCmdBeginRendering>(core.device, core13 ? "vkCmdBeginRendering" : "vkCmdBeginRenderingKHR");
    core.end_rendering =
        device_fn<PFN_vkCmdEndRendering>(core.device, core13 ? "vkCmdEndRendering" : "vkCmdEndRenderingKHR");
    if (core.host_import) {
        core.host_pointer_properties =
            device_fn<PFN_vkGetMemoryHostPointerPropertiesEXT>(core.device, "vkGetMemoryHostPointerPropertiesEXT");
    }
}

}  // namespace

Result<Device> Adapter::request_device(const DeviceDescriptor& descriptor) const {
    const detail::AdapterState& a = *state_;
    if (!a.info.unusable.empty()) return fail(Error{ErrorCode::Device, a.info.name + " " + a.info.unusable});

    VkPhysicalDeviceFeatures supported;
    detail::gated(vkGetPhysicalDeviceFeatures, a.physical, &supported);
    // Lets a vertex stage write outputs that a fragment stage ignores (one
    // full-screen vertex stage serves many fragment stages).
    auto maintenance4 =
        detail::make<VkPhysicalDeviceMaintenance4Features>(VK_STRUCTURE_TYPE_PHYSICAL_DEVICE_MAINTENANCE_4_FEATURES);
    if (a.api_version >= VK_API_VERSION_1_3) {
        auto query =
            detail::make<VkPhysicalDeviceFeatures2>(VK_STRUCTURE_TYPE_PHYSICAL_DEVICE_FEATURES_2, &maintenance4);
        detail::gated(vkGetPhysicalDeviceFeatures2, a.physical, &query);
        maintenance4.pNext = nullptr;
    }
    auto rendering = detail::make<VkPhysicalDeviceDynamicRenderingFeatures>(
        VK_STRUCTURE_TYPE_PHYSICAL_DEVICE_DYNAMIC_RENDERING_FEATURES,
        maintenance4.maintenance4 ? &maintenance4 : nullptr);
    rendering.dynamicRendering = VK_TRUE;
    auto features = detail::make<VkPhysicalDeviceFeatures2>(VK_STRUCTURE_TYPE_PHYSICAL_DEVICE_FEATURES_2, &rendering);
    features.features.samplerAnisotropy = supported.samplerAnisotropy;
    features.features.depthBiasClamp = supported.depthBiasClamp;
    features.features.geometryShader = supported.geometryShader;

    const float priority = 1.0f;
    auto queue = detail::make<VkDeviceQueueCreateInfo>(VK_STRUCTURE_TYPE_DEVICE_QUEUE_CREATE_INFO);
    queue.queueFamilyIndex = a.queue_family;
    queue.queueCount = 1;
    queue.pQueuePriorities = &priority;
    const std::vector<const char*> extensions = device_extensions(a);
    auto info = detail::make<VkDeviceCreateInfo>(VK_STRUCTURE_TYPE_DEVICE_CREATE_INFO, &features);
    info.queueCreateInfoCount = 1;
    info.pQueueCreateInfos = &queue;
    info.enabledExtensionCount = static_cast<uint32_t>(extensions.size());
    info.ppEnabledExtensionNames = extensions.data();

    auto core = std::make_shared<detail::DeviceCore>();
    const bool spread = descriptor.spread_raster_threads && a.info.kind == AdapterKind::Cpu;
    const std::vector<detail::RasterThread> before =
        spread ? detail::raster_threads() : std::vector<detail::RasterThread>{};
    VkResult r = detail::gated_alone(vkCreateDevice, a.physical, &info, nullptr, &core->device);
    if (r != VK_SUCCESS) {
        return fail(Error{ErrorCode::Device, a.info.name + " refused a device: " + detail::result_name(r)});
    }
    if (spread) {
        // The device's raster threads are those that have just started.
        std::vector<detail::RasterThread> started = detail::raster_threads();
        std::erase_if(started, [&](const detail::RasterThread& t) { return std::ranges::count(before, t) > 0; });
        (void)detail::spread_raster_threads(started, detail::allowed_cores(), detail::pin_thread);
    }
    core->instance = a.instance;
    core->physical = a.physical;
    core->queue_family = a.queue_family;
    core->info = a.info;
    detail::gated(vkGetPhysicalDeviceMemoryProperties, a.physical, &core->memory);
    VkPhysicalDeviceProperties props;
    detail::gated(vkGetPhysicalDeviceProperties, a.physical, &props);
    core->limits = props.limits;
    core->properties = props;
    core->pipeline_cache = detail::open_pipeline_cache(core->device, props);
    // The software renderer samples without anisotropy: Mesa 22.3's lavapipe
    // has none, and Mesa 25's answers NaN for some footprints, so its
    // pictures stay those of the first.
    core->anisotropy = supported.samplerAnisotropy == VK_TRUE && a.info.kind != AdapterKind::Cpu;
    core->depth_bias_clamp = supported.depthBiasClamp == VK_TRUE;
    core->host_import = a.info.host_memory_import;
    load_functions(*core, a.api_version);
    detail::set_name(*core, VK_OBJECT_TYPE_DEVICE, reinterpret_cast<uint64_t>(core->device), descriptor.label);

    detail::gated(vkGetDeviceQueue, core->device, a.queue_family, 0, &core->queue);
    auto ours = detail::make_queue(core);
    if (!ours.ok()) return fail(ours.error());
    return Device(std::move(core), std::move(*ours));
}

Device Device::share() const {
    auto queue = detail::make_queue(core_);
    if (!queue.ok()) throw Fault(queue.error().message);
    return Device(core_, std::move(*queue));
}

Device::Device(std::shared_ptr<detail::DeviceCore> core, std::shared_ptr<detail::QueueState> queue)
    : core_(std::move(core)), queue_(std::move(queue)) {}

Queue Device::queue() const { return Queue(queue_); }

const AdapterInfo& Device::adapter_info() const { return core_->info; }

bool Device::lost() const { return core_->lost; }

bool Device::supports_sample_count(TextureFormat format, uint32_t count) const {
    if (count == 1) return true;
    if (count == 0 || (count & (count - 1)) != 0 || count > 64) return false;
    VkImageFormatProperties props;
    VkResult r = detail::gated(vkGetPhysicalDeviceImageFormatProperties, core_->physical, detail::to_vk(format),
                               VK_IMAGE_TYPE_2D, VK_IMAGE_TILING_OPTIMAL,
                               detail::to_vk(TextureUsage::RenderAttachment, format), 0, &props);
    return r == VK_SUCCESS && (props.sampleCounts & count) != 0;
}

}  // namespace engine::gpu
