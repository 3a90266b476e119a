#include "engine/gpu/Instance.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/gpu/HostHeap.h"
#include "engine/gpu/detail/State.h"

namespace engine::gpu {
namespace detail {

InstanceState::~InstanceState() {
    if (messenger) {
        auto destroy = reinterpret_cast<PFN_vkDestroyDebugUtilsMessengerEXT>(
            detail::gated(vkGetInstanceProcAddr, instance, "vkDestroyDebugUtilsMessengerEXT"));
        if (destroy) detail::gated(destroy, instance, messenger, nullptr);
    }
    if (instance) detail::gated_alone(vkDestroyInstance, instance, nullptr);
}

}  // namespace detail

namespace {

constexpr const char* kValidationLayer = "VK_LAYER_KHRONOS_validation";

VKAPI_ATTR VkBool32 VKAPI_CALL on_message(VkDebugUtilsMessageSeverityFlagBitsEXT severity,
                                          VkDebugUtilsMessageTypeFlagsEXT types,
                                          const VkDebugUtilsMessengerCallbackDataEXT* data, void* user) {
    if (severity < VK_DEBUG_UTILS_MESSAGE_SEVERITY_WARNING_BIT_EXT) return VK_FALSE;
    std::string text = data && data->pMessage ? data->pMessage : "(no text)";
    // Loader notes about the machine's drivers are not faults of ours.
    if (!(types & (VK_DEBUG_UTILS_MESSAGE_TYPE_VALIDATION_BIT_EXT | VK_DEBUG_UTILS_MESSAGE_TYPE_PERFORMANCE_BIT_EXT))) {
        std::fprintf(stderr, "[vulkan] %s\n", text.c_str());
        return VK_FALSE;
    }
    static_cast<ValidationLog*>(user)->add(std::move(text));
    return VK_FALSE;
}

bool env_flag(const char* name) {
    const char* v = std::getenv(name);
    return v && *v && std::strcmp(v, "0") != 0;
}

bool has_layer(const char* name) {
    uint32_t n = 0;
    detail::gated(vkEnumerateInstanceLayerProperties, &n, nullptr);
    std::vector<VkLayerProperties> layers(n);
    detail::gated(vkEnumerateInstanceLayerProperties, &n, layers.data());
    return std::any_of(layers.begin(), layers.end(),
                       [&](const VkLayerProperties& l) { return std::strcmp(l.layerName, name) == 0; });
}

VkDebugUtilsMessengerCreateInfoEXT messenger_info(ValidationLog* log) {
    auto info =
        detail::make<VkDebugUtilsMessengerCreateInfoEXT>(VK_STRUCTURE_TYPE_DEBUG_UTILS_MESSENGER_CREATE_INFO_EXT);
    info.messageSeverity =
        VK_DEBUG_UTILS_MESSAGE_SEVERITY_WARNING_BIT_EXT | VK_DEBUG_UTILS_MESSAGE_SEVERITY_ERROR_BIT_EXT;
    info.messageType = VK_DEBUG_UTILS_MESSAGE_TYPE_GENERAL_BIT_EXT | VK_DEBUG_UTILS_MESSAGE_TYPE_VALIDATION_BIT_EXT |
                       VK_DEBUG_UTILS_MESSAGE_TYPE_PERFORMANCE_BIT_EXT;
    info.pfnUserCallback = on_message;
    info.pUserData = log;
    return info;
}

bool has_extension(VkPhysicalDevice pd, const char* name) {
    uint32_t n = 0;
    detail::gated(vkEnumerateDeviceExtensionProperties, pd, nullptr, &n, nullptr);
    std::vector<VkExtensionProperties> exts(n);
    detail::gated(vkEnumerateDeviceExtensionProperties, pd, nullptr, &n, exts.data());
    return std::any_of(exts.begin(), exts.end(),
                       [&](const VkExtensionProperties& e) { return std::strcmp(e.extensionName, name) == 0; });
}

AdapterKind kind_of(VkPhysicalDeviceType type) {
    switch (type) {
        case VK_PHYSICAL_DEVICE_TYPE_DISCRETE_GPU: return AdapterKind::DiscreteGpu;
        case VK_PHYSICAL_DEVICE_TYPE_INTEGRATED_GPU: return AdapterKind::IntegratedGpu;
        case VK_PHYSICAL_DEVICE_TYPE_VIRTUAL_GPU: return AdapterKind::VirtualGpu;
        case VK_PHYSICAL_DEVICE_TYPE_CPU: return AdapterKind::Cpu;
        default: return AdapterKind::Other;
    }
}

bool dynamic_rendering(VkPhysicalDevice pd, uint32_t api) {
    auto dr = detail::make<VkPhysicalDeviceDynamicRenderingFeatures>(
        VK_STRUCTURE_TYPE_PHYSICAL_DEVICE_DYNAMIC_RENDERING_FEATURES);
    auto f = detail::make<VkPhysicalDeviceFeatures2>(VK_STRUCTURE_TYPE_PHYSICAL_DEVICE_FEATURES_2, &dr);
    if (api < VK_API_VERSION_1_3 && !has_extension(pd, VK_KHR_DYNAMIC_RENDERING_EXTENSION_NAME)) return false;
    detail::gated(vkGetPhysicalDeviceFeatures2, pd, &f);
    return dr.dynamicRendering == VK_TRUE;
}

std::shared_ptr<detail::AdapterState> describe(const std::shared_ptr<detail::InstanceState>& instance,
                                               VkPhysicalDevice pd, uint32_t instance_api) {
    auto state = std::make_shared<detail::AdapterState>();
    state->instance = instance;
    state->physical = pd;
    auto host = detail::make<VkPhysicalDeviceExternalMemoryHostPropertiesEXT>(
        VK_STRUCTURE_TYPE_PHYSICAL_DEVICE_EXTERNAL_MEMORY_HOST_PROPERTIES_EXT);
    auto props = detail::make<VkPhysicalDeviceProperties2>(VK_STRUCTURE_TYPE_PHYSICAL_DEVICE_PROPERTIES_2, &host);
    detail::gated(vkGetPhysicalDeviceProperties2, pd, &props);
    const VkPhysicalDeviceProperties& p = props.properties;
    const uint32_t api = std::min(p.apiVersion, instance_api);
    state->api_version = api;

    AdapterInfo& info = state->info;
    info.name = p.deviceName;
    info.kind = kind_of(p.deviceType);
    info.api_major = VK_API_VERSION_MAJOR(p.apiVersion);
    info.api_minor = VK_API_VERSION_MINOR(p.apiVersion);
    info.max_texture_dimension_2d = p.limits.maxImageDimension2D;
    info.max_sampler_anisotropy = p.limits.maxSamplerAnisotropy;
    VkPhysicalDeviceFeatures features;
    detail::gated(vkGetPhysicalDeviceFeatures, pd, &features);
    info.primitive_id = features.geometryShader == VK_TRUE;
    info.host_memory_import = has_extension(pd, VK_EXT_EXTERNAL_MEMORY_HOST_EXTENSION_NAME);
    info.host_pointer_alignment = info.host_memory_import ? host.minImportedHostPointerAlignment : 0;

    uint32_t families = 0;
    detail::gated(vkGetPhysicalDeviceQueueFamilyProperties, pd, &families, nullptr);
    std::vector<VkQueueFamilyProperties> fam(families);
    detail::gated(vkGetPhysicalDeviceQueueFamilyProperties, pd, &families, fam.data());
    auto graphics = std::find_if(fam.begin(), fam.end(),
                                 [](const VkQueueFamilyProperties& f) { return f.queueFlags & VK_QUEUE_GRAPHICS_BIT; });
    state->queue_family = static_cast<uint32_t>(graphics - fam.begin());

    if (api < VK_API_VERSION_1_2) {
        info.unusable = "needs Vulkan 1.2, offers " + std::to_string(VK_API_VERSION_MAJOR(api)) + "." +
                        std::to_string(VK_API_VERSION_MINOR(api));
    } else if (graphics == fam.end()) {
        info.unusable = "has no graphics queue";
    } else if (!dynamic_rendering(pd, api)) {
        info.unusable = "lacks dynamic rendering";
    }
    return state;
}

std::vector<std::shared_ptr<detail::AdapterState>> adapters_of(const std::shared_ptr<detail::InstanceState>& s) {
    uint32_t n = 0;
    if (detail::gated(vkEnumeratePhysicalDevices, s->instance, &n, nullptr) < 0) return {};
    std::vector<VkPhysicalDevice> pds(n);
    if (detail::gated(vkEnumeratePhysicalDevices, s->instance, &n, pds.data()) < 0) return {};
    uint32_t instance_api = VK_API_VERSION_1_2;
    detail::gated(vkEnumerateInstanceVersion, &instance_api);
    instance_api = std::min<uint32_t>(instance_api, VK_API_VERSION_1_3);
    std::vector<std::shared_ptr<detail::AdapterState>> out;
    for (uint32_t i = 0; i < n; ++i) out.push_back(describe(s, pds[i], instance_api));
    return out;
}

}  // namespace

Result<Instance> Instance::create(const InstanceDescriptor& descriptor) {
    keep_heap_for_frames();
    uint32_t loader = 0;
    if (vkEnumerateInstanceVersion(&loader) != VK_SUCCESS || loader < VK_API_VERSION_1_2) {
        return fail(Error{ErrorCode::Adapter, "the Vulkan loader does not offer Vulkan 1.2"});
    }
    auto state = std::make_shared<detail::InstanceState>();
    state->validation = descriptor.validation || env_flag("KESTRUNE_VK_VALIDATION");
    if (state->validation && !has_layer(kValidationLayer)) {
        return fail(Error{ErrorCode::Adapter,
                          "Vulkan validation was asked for, but the Khronos validation layer is not installed "
                          "(Debian package vulkan-validationlayers)"});
    }

    auto app = detail::make<VkApplicationInfo>(VK_STRUCTURE_TYPE_APPLICATION_INFO);
    app.pApplicationName = "Trevanta";
    app.pEngineName = "engine";
    app.apiVersion = std::min<uint32_t>(loader, VK_API_VERSION_1_3);
    auto info = detail::make<VkInstanceCreateInfo>(VK_STRUCTURE_TYPE_INSTANCE_CREATE_INFO);
    info.pApplicationInfo = &app;
    const char* layers[] = {kValidationLayer};
    const char* extensions[] = {VK_EXT_DEBUG_UTILS_EXTENSION_NAME, VK_EXT_VALIDATION_FEATURES_EXTENSION_NAME};
    // Chained in so that instance creation and destruction are checked too.
    VkDebugUtilsMessengerCreateInfoEXT messenger = messenger_info(state->log.get());
    // Hazards between passes and copies are checked too, not only API use.
    const VkValidationFeatureEnableEXT checks[] = {VK_VALIDATION_FEATURE_ENABLE_SYNCHRONIZATION_VALIDATION_EXT};
    auto features = detail::make<VkValidationFeaturesEXT>(VK_STRUCTURE_TYPE_VALIDATION_FEATURES_EXT, &messenger);
    features.enabledValidationFeatureCount = 1;
    features.pEnabledValidationFeatures = checks;
    if (state->validation) {
        detail::turn_layer_gate_on();
        info.enabledLayerCount = 1;
        info.ppEnabledLayerNames = layers;
        info.enabledExtensionCount = 2;
        info.ppEnabledExtensionNames = extensions;
        info.pNext = &features;
    }
    VkResult r = detail::gated_alone(vkCreateInstance, &info, nullptr, &state->instance);
    if (r != VK_SUCCESS) {
        return fail(Error{ErrorCode::Adapter, std::string("could not start Vulkan: ") + detail::result_name(r)});
    }
    if (state->validation) {
        auto create = reinterpret_cast<PFN_vkCreateDebugUtilsMessengerEXT>(
            detail::gated(vkGetInstanceProcAddr, state->instance, "vkCreateDebugUtilsMessengerEXT"));
        if (create) detail::gated(create, state->instance, &messenger, nullptr, &state->messenger);
        state->set_object_name = reinterpret_cast<PFN_vkSetDebugUtilsObjectNameEXT>(
            detail::gated(vkGetInstanceProcAddr, state->instance, "vkSetDebugUtilsObjectNameEXT"));
    }
    return Instance(std::move(state));
}

Result<Adapter> Instance::request_adapter(const AdapterOptions& options) const {
    auto preference = preference_from_env(std::getenv("KESTRUNE_GPU"), options.preference);
    if (!preference) return fail(preference.error());
    auto adapters = adapters_of(state_);
    std::vector<AdapterInfo> infos;
    for (const auto& a : adapters) infos.push_back(a->info);
    auto index = choose_adapter(infos, *preference);
    if (!index) return fail(index.error());
    return Adapter(adapters[*index]);
}

std::shared_ptr<ValidationLog> Instance::validation_log() const { return state_->log; }

}  // namespace engine::gpu
