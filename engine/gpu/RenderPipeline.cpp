#include "engine/gpu/RenderPipeline.h"

#include <future>
#include <list>
#include <string>
#include <vector>

#include "engine/gpu/Device.h"
#include "engine/gpu/SpecialisedStage.h"
#include "engine/gpu/detail/State.h"

namespace engine::gpu {
namespace detail {

RenderPipelineState::~RenderPipelineState() {
    if (!pipeline) return;
    detail::gated(vkDestroyPipeline, layout->core->device, pipeline, nullptr);
    ++layout->core->pipelines_destroyed;
}

}  // namespace detail

namespace {

VkBlendFactor to_vk(BlendFactor f) {
    switch (f) {
        case BlendFactor::Zero: return VK_BLEND_FACTOR_ZERO;
        case BlendFactor::One: return VK_BLEND_FACTOR_ONE;
        case BlendFactor::SrcAlpha: return VK_BLEND_FACTOR_SRC_ALPHA;
        case BlendFactor::OneMinusSrcAlpha: return VK_BLEND_FACTOR_ONE_MINUS_SRC_ALPHA;
        case BlendFactor::Constant: return VK_BLEND_FACTOR_CONSTANT_COLOR;  // the constant's alpha for alpha
    }
    return VK_BLEND_FACTOR_ONE;
}

VkPipelineColorBlendAttachmentState blend_of(const ColorTargetState& target) {
    VkPipelineColorBlendAttachmentState b{};
    b.colorWriteMask = target.write ? VK_COLOR_COMPONENT_R_BIT | VK_COLOR_COMPONENT_G_BIT | VK_COLOR_COMPONENT_B_BIT |
                                          VK_COLOR_COMPONENT_A_BIT
                                    : 0;
    if (!target.blend) return b;
    b.blendEnable = VK_TRUE;
    b.srcColorBlendFactor = to_vk(target.blend->color.src_factor);
    b.dstColorBlendFactor = to_vk(target.blend->color.dst_factor);
    b.colorBlendOp = VK_BLEND_OP_ADD;
    b.srcAlphaBlendFactor = to_vk(target.blend->alpha.src_factor);
    b.dstAlphaBlendFactor = to_vk(target.blend->alpha.dst_factor);
    b.alphaBlendOp = VK_BLEND_OP_ADD;
    return b;
}

// A stage's module made for one pipeline, gone once the pipeline is built.
struct OwnModule {
    VkDevice device = VK_NULL_HANDLE;
    VkShaderModule module = VK_NULL_HANDLE;
    OwnModule() = default;
    OwnModule(const OwnModule&) = delete;
    OwnModule& operator=(const OwnModule&) = delete;
    ~OwnModule() {
        if (module) detail::gated(vkDestroyShaderModule, device, module, nullptr);
    }
};

// Everything the create call points at, kept together so it outlives the call.
struct Build {
    std::list<OwnModule> modules;
    std::vector<VkPipelineShaderStageCreateInfo> stages;
    // One per stage; reserved so the stages' pointers stay put.
    std::vector<std::vector<VkSpecializationMapEntry>> entries;
    std::vector<VkSpecializationInfo> specializations;
    std::vector<VkVertexInputBindingDescription> bindings;
    std::vector<VkVertexInputAttributeDescription> attributes;
    std::vector<VkPipelineColorBlendAttachmentState> blends;
    std::vector<VkFormat> color_formats;
};

// The stage with `constants` frozen into its code, made for this pipeline;
// none when stages are left to the driver or the optimiser refused it.
VkShaderModule specialised_module(Build& b, const detail::ShaderModuleState& state,
                                  const std::vector<int32_t>& constants, const std::string& label) {
    if (!stages_specialised_first()) return VK_NULL_HANDLE;
    const auto words = specialised_stage(state.words, state.code_hash, constants);
    if (!words) return VK_NULL_HANDLE;
    auto info = detail::make<VkShaderModuleCreateInfo>(VK_STRUCTURE_TYPE_SHADER_MODULE_CREATE_INFO);
    info.codeSize = words->size() * sizeof(uint32_t);
    info.pCode = words->data();
    OwnModule& own = b.modules.emplace_back();
    own.device = state.core->device;
    detail::check(detail::gated(vkCreateShaderModule, own.device, &info, nullptr, &own.module),
                  "render pipeline \"" + label + "\": its specialised stage");
    return own.module;
}

void add_stage(Build& b, VkShaderStageFlagBits stage, const ShaderModule& module, const std::string& entry,
               const std::vector<int32_t>& constants, const std::string& label) {
    if (!module) throw Fault("render pipeline \"" + label + "\": a stage has no shader module");
    const detail::ShaderModuleState& state = *module.state();
    auto s = detail::make<VkPipelineShaderStageCreateInfo>(VK_STRUCTURE_TYPE_PIPELINE_SHADER_STAGE_CREATE_INFO);
    s.stage = stage;
    s.module = state.module;
    s.pName = entry.c_str();
    if (!constants.empty()) {
        if (VkShaderModule own = specialised_module(b, state, constants, label)) {
            s.module = own;
        } else {
            auto& entries = b.entries.emplace_back();
            for (uint32_t i = 0; i < constants.size(); ++i) {
                entries.push_back({i, static_cast<uint32_t>(i * sizeof(int32_t)), sizeof(int32_t)});
            }
            VkSpecializationInfo& info = b.specializations.emplace_back();
            info.mapEntryCount = static_cast<uint32_t>(entries.size());
            info.pMapEntries = entries.data();
            info.dataSize = constants.size() * sizeof(int32_t);
            info.pData = constants.data();
            s.pSpecializationInfo = &info;
        }
    }
    b.stages.push_back(s);
}

void add_vertex_buffers(Build& b, const VertexState& v) {
    for (uint32_t i = 0; i < v.buffers.size(); ++i) {
        b.bindings.push_back({i, static_cast<uint32_t>(v.buffers[i].array_stride), VK_VERTEX_INPUT_RATE_VERTEX});
        for (const auto& a : v.buffers[i].attributes) {
            b.attributes.push_back({a.shader_location, i, detail::to_vk(a.format), static_cast<uint32_t>(a.offset)});
        }
    }
}

template <class T>
void put(std::string& key, const T& value) {
    key.append(reinterpret_cast<const char*>(&value), sizeof value);
}

void put_text(std::string& key, const std::string& text) {
    put(key, text.size());
    key += text;
}

void put_stage(std::string& key, const ShaderModule& module, const std::string& entry,
               const std::vector<int32_t>& constants) {
    put(key, module ? module.state()->code_hash : 0);
    put_text(key, entry);
    put(key, constants.size());
    for (int32_t c : constants) put(key, c);
}

// Everything a pipeline is made from, the layout's and shaders' contents
// rather than their handles: two engines' equal descriptions give one key.
std::string kept_key(const RenderPipelineDescriptor& d) {
    std::string key;
    put_text(key, d.label);
    put(key, stages_specialised_first());
    for (const auto& group : d.layout.state()->groups) {
        put(key, group->entries.size());
        for (const auto& e : group->entries) {
            put(key, e.binding);
            put(key, e.visibility);
            put(key, e.type);
            put(key, e.sample_type);
            put(key, e.multisampled);
            put(key, e.sampler_type);
        }
    }
    put(key, d.layout.state()->groups.size());
    put_stage(key, d.vertex.module, d.vertex.entry_point, d.vertex.constants);
    for (const auto& b : d.vertex.buffers) {
        put(key, b.array_stride);
        for (const auto& a : b.attributes) {
            put(key, a.format);
            put(key, a.offset);
            put(key, a.shader_location);
        }
        put(key, b.attributes.size());
    }
    put(key, d.vertex.buffers.size());
    put(key, d.fragment.has_value());
    if (d.fragment) {
        put_stage(key, d.fragment->module, d.fragment->entry_point, d.fragment->constants);
        for (const auto& t : d.fragment->targets) {
            put(key, t.format);
            put(key, t.write);
            put(key, t.blend.has_value());
            if (t.blend) put(key, *t.blend);
        }
        put(key, d.fragment->targets.size());
    }
    put(key, d.primitive.front_face);
    put(key, d.primitive.cull_mode);
    put(key, d.depth_stencil.has_value());
    if (const auto& z = d.depth_stencil) {
        put(key, z->format);
        put(key, z->depth_write_enabled);
        put(key, z->depth_compare);
        put(key, z->depth_bias);
        put(key, z->depth_bias_slope_scale);
        put(key, z->depth_bias_clamp);
    }
    put(key, d.sample_count);
    return key;
}

}  // namespace

const std::string& RenderPipeline::label() const { return state_->label; }

namespace {

// The driver's compile of `d`.
std::shared_ptr<detail::RenderPipelineState> compile(const std::shared_ptr<detail::DeviceCore>& core_,
                                                     const RenderPipelineDescriptor& d) {
    const auto& depth = d.depth_stencil;
    Build b;
    b.entries.reserve(2);
    b.specializations.reserve(2);
    add_stage(b, VK_SHADER_STAGE_VERTEX_BIT, d.vertex.module, d.vertex.entry_point, d.vertex.constants, d.label);
    if (d.fragment) {
        add_stage(b, VK_SHADER_STAGE_FRAGMENT_BIT, d.fragment->module, d.fragment->entry_point, d.fragment->constants,
                  d.label);
        for (const auto& t : d.fragment->targets) {
            b.blends.push_back(blend_of(t));
            b.color_formats.push_back(detail::to_vk(t.format));
        }
    }
    add_vertex_buffers(b, d.vertex);

    auto input =
        detail::make<VkPipelineVertexInputStateCreateInfo>(VK_STRUCTURE_TYPE_PIPELINE_VERTEX_INPUT_STATE_CREATE_INFO);
    input.vertexBindingDescriptionCount = static_cast<uint32_t>(b.bindings.size());
    input.pVertexBindingDescriptions = b.bindings.data();
    input.vertexAttributeDescriptionCount = static_cast<uint32_t>(b.attributes.size());
    input.pVertexAttributeDescriptions = b.attributes.data();
    auto assembly = detail::make<VkPipelineInputAssemblyStateCreateInfo>(
        VK_STRUCTURE_TYPE_PIPELINE_INPUT_ASSEMBLY_STATE_CREATE_INFO);
    assembly.topology = VK_PRIMITIVE_TOPOLOGY_TRIANGLE_LIST;
    auto viewport =
        detail::make<VkPipelineViewportStateCreateInfo>(VK_STRUCTURE_TYPE_PIPELINE_VIEWPORT_STATE_CREATE_INFO);
    viewport.viewportCount = 1;
    viewport.scissorCount = 1;
    auto raster = detail::make<VkPipelineRasterizationStateCreateInfo>(
        VK_STRUCTURE_TYPE_PIPELINE_RASTERIZATION_STATE_CREATE_INFO);
    raster.polygonMode = VK_POLYGON_MODE_FILL;
    raster.cullMode = detail::to_vk(d.primitive.cull_mode);
    raster.frontFace = detail::to_vk(d.primitive.front_face);
    raster.lineWidth = 1.0f;
    if (depth && (depth->depth_bias != 0 || depth->depth_bias_slope_scale != 0)) {
        raster.depthBiasEnable = VK_TRUE;
        raster.depthBiasConstantFactor = static_cast<float>(depth->depth_bias);
        raster.depthBiasSlopeFactor = depth->depth_bias_slope_scale;
        raster.depthBiasClamp = depth->depth_bias_clamp;
    }
    auto multisample =
        detail::make<VkPipelineMultisampleStateCreateInfo>(VK_STRUCTURE_TYPE_PIPELINE_MULTISAMPLE_STATE_CREATE_INFO);
    multisample.rasterizationSamples = static_cast<VkSampleCountFlagBits>(d.sample_count);
    auto depth_state =
        detail::make<VkPipelineDepthStencilStateCreateInfo>(VK_STRUCTURE_TYPE_PIPELINE_DEPTH_STENCIL_STATE_CREATE_INFO);
    if (depth) {
        depth_state.depthTestEnable = VK_TRUE;
        depth_state.depthWriteEnable = depth->depth_write_enabled ? VK_TRUE : VK_FALSE;
        depth_state.depthCompareOp = detail::to_vk(depth->depth_compare);
    }
    auto blend =
        detail::make<VkPipelineColorBlendStateCreateInfo>(VK_STRUCTURE_TYPE_PIPELINE_COLOR_BLEND_STATE_CREATE_INFO);
    blend.attachmentCount = static_cast<uint32_t>(b.blends.size());
    blend.pAttachments = b.blends.data();
    const VkDynamicState dynamic_states[] = {VK_DYNAMIC_STATE_VIEWPORT, VK_DYNAMIC_STATE_SCISSOR,
                                             VK_DYNAMIC_STATE_BLEND_CONSTANTS};
    auto dynamic = detail::make<VkPipelineDynamicStateCreateInfo>(VK_STRUCTURE_TYPE_PIPELINE_DYNAMIC_STATE_CREATE_INFO);
    dynamic.dynamicStateCount = 3;
    dynamic.pDynamicStates = dynamic_states;
    auto rendering = detail::make<VkPipelineRenderingCreateInfo>(VK_STRUCTURE_TYPE_PIPELINE_RENDERING_CREATE_INFO);
    rendering.colorAttachmentCount = static_cast<uint32_t>(b.color_formats.size());
    rendering.pColorAttachmentFormats = b.color_formats.data();
    rendering.depthAttachmentFormat = depth ? detail::to_vk(depth->format) : VK_FORMAT_UNDEFINED;

    auto info = detail::make<VkGraphicsPipelineCreateInfo>(VK_STRUCTURE_TYPE_GRAPHICS_PIPELINE_CREATE_INFO, &rendering);
    info.stageCount = static_cast<uint32_t>(b.stages.size());
    info.pStages = b.stages.data();
    info.pVertexInputState = &input;
    info.pInputAssemblyState = &assembly;
    info.pViewportState = &viewport;
    info.pRasterizationState = &raster;
    info.pMultisampleState = &multisample;
    info.pDepthStencilState = &depth_state;
    info.pColorBlendState = &blend;
    info.pDynamicState = &dynamic;
    info.layout = d.layout.state()->layout;

    auto s = std::make_shared<detail::RenderPipelineState>();
    s->layout = d.layout.state();
    s->label = d.label;
    detail::check(
        detail::gated(vkCreateGraphicsPipelines, core_->device, core_->pipeline_cache, 1, &info, nullptr, &s->pipeline),
        "render pipeline \"" + d.label + "\"");
    core_->pipelines_added = true;
    ++core_->pipelines_compiled;
    detail::set_name(*core_, VK_OBJECT_TYPE_PIPELINE, reinterpret_cast<uint64_t>(s->pipeline), d.label);
    return s;
}

}  // namespace

RenderPipeline Device::create_render_pipeline(const RenderPipelineDescriptor& d) const {
    if (!d.layout) throw Fault("render pipeline \"" + d.label + "\" has no layout");
    const auto& depth = d.depth_stencil;
    if (depth && depth->depth_bias_clamp != 0 && !core_->depth_bias_clamp) {
        throw Fault("render pipeline \"" + d.label + "\": " + core_->info.name + " cannot clamp depth bias");
    }
    if (!core_->keeps_pipelines) return RenderPipeline(compile(core_, d));
    // Engines on one device asking for the same pipeline at once wait for
    // the first one's compile instead of each holding a copy.
    const std::string key = kept_key(d);
    std::promise<std::shared_ptr<detail::RenderPipelineState>> building;
    std::shared_future<std::shared_ptr<detail::RenderPipelineState>> made;
    {
        std::lock_guard lock(core_->kept_mutex);
        auto& kept = core_->kept_pipelines;
        if (auto it = kept.find(key); it != kept.end()) {
            if (auto live = it->second.made.lock()) {
                if (core_->holding) it->second.held = live;
                return RenderPipeline(std::move(live));
            }
            made = it->second.compiling;
        }
        if (!made.valid()) {
            // Those no engine holds any more are forgotten as others are made.
            std::erase_if(kept, [](const auto& k) { return !k.second.compiling.valid() && k.second.made.expired(); });
            kept[key] = {building.get_future().share(), nullptr, {}};
        }
    }
    if (made.valid()) return RenderPipeline(made.get());
    try {
        auto s = compile(core_, d);
        {
            // Not put back when the kept ones were let go meanwhile: it would hold the device.
            std::lock_guard lock(core_->kept_mutex);
            if (auto it = core_->kept_pipelines.find(key); it != core_->kept_pipelines.end()) {
                it->second.compiling = {};
                it->second.made = s;
                if (!core_->shared || core_->holding) it->second.held = s;
            }
        }
        building.set_value(s);
        return RenderPipeline(std::move(s));
    } catch (...) {
        {
            // The next to ask compiles it again.
            std::lock_guard lock(core_->kept_mutex);
            core_->kept_pipelines.erase(key);
        }
        building.set_exception(std::current_exception());
        throw;
    }
}


}  // namespace engine::gpu
