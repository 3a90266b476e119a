#include "engine/gpu/ShaderModule.h"

#include "engine/gpu/Device.h"
#include "engine/gpu/Shaders.h"
#include "engine/gpu/detail/State.h"

namespace engine::gpu {
namespace detail {

ShaderModuleState::~ShaderModuleState() {
    if (module) detail::gated(vkDestroyShaderModule, core->device, module, nullptr);
}

}  // namespace detail

const std::string& ShaderModule::label() const {
    return state_->label;
}

ShaderModule Device::create_shader_module(const ShaderModuleDescriptor& d) const {
    if (d.spirv.empty()) throw Fault("shader module \"" + d.label + "\" has no code");
    auto s = std::make_shared<detail::ShaderModuleState>();
    s->core = core_;
    s->label = d.label;
    uint64_t hash = 14695981039346656037ull;  // FNV-1a over the words
    for (uint32_t word : d.spirv) hash = (hash ^ word) * 1099511628211ull;
    s->code_hash = hash ^ d.spirv.size();
    s->words.assign(d.spirv.begin(), d.spirv.end());
    auto info = detail::make<VkShaderModuleCreateInfo>(VK_STRUCTURE_TYPE_SHADER_MODULE_CREATE_INFO);
    info.codeSize = d.spirv.size_bytes();
    info.pCode = d.spirv.data();
    detail::check(detail::gated(vkCreateShaderModule, core_->device, &info, nullptr, &s->module),
                  "shader module \"" + d.label + "\"");
    detail::set_name(*core_, VK_OBJECT_TYPE_SHADER_MODULE, reinterpret_cast<uint64_t>(s->module), d.label);
    return ShaderModule(std::move(s));
}

ShaderModule embedded_shader(const Device& device, std::string_view name) {
    auto words = shader_spirv(name);
    if (words.empty()) throw Fault("no shader stage \"" + std::string(name) + "\" is built in");
    return device.create_shader_module({std::string(name), words});
}

}  // namespace engine::gpu
