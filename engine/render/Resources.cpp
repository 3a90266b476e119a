#include "engine/render/Resources.h"

#include <cstddef>
#include <span>

#include "engine/gpu/Shaders.h"

namespace engine::render {

using gpu::AddressMode;
using gpu::BindGroupLayout;
using gpu::BindGroupLayoutEntry;
using gpu::BlendState;
using gpu::CompareFunction;
using gpu::CullMode;
using gpu::DepthStencilState;
using gpu::Device;
using gpu::FilterMode;
using gpu::FragmentState;
using gpu::FrontFace;
using gpu::PipelineLayout;
using gpu::RenderPipeline;
using gpu::RenderPipelineDescriptor;
using gpu::SamplerBindingType;
using gpu::ShaderStage;
using gpu::TextureFormat;
using gpu::TextureSampleType;
using gpu::VertexBufferLayout;
using gpu::VertexFormat;

namespace {

constexpr ShaderStage kFragment = ShaderStage::Fragment;
constexpr ShaderStage kBoth = ShaderStage::Vertex | ShaderStage::Fragment;

// The shared vertex layout of every mesh pipeline (56-byte vertices).
VertexBufferLayout mesh_layout() {
    return {56,
            {{VertexFormat::Float32x3, 0, 0},
             {VertexFormat::Float32x3, 12, 1},
             {VertexFormat::Float32x2, 24, 2},
             {VertexFormat::Float32, 32, 3},
             {VertexFormat::Float32x3, 36, 4},
             {VertexFormat::Float32x2, 48, 5}}};
}

DepthStencilState depth(CompareFunction compare, bool write, int32_t bias = 0, float slope = 0) {
    return {TextureFormat::Depth32Float, write, compare, bias, slope, 0};
}

// One pipeline of the table: entries by name, target format and blend, depth,
// culling and samples.
struct Spec {
    std::string label;
    std::string vertex;
    std::string fragment;  // empty: depth only
    bool mesh = false;
    std::optional<TextureFormat> color = TextureFormat::Rgba16Float;
    std::optional<BlendState> blend{};
    std::optional<DepthStencilState> depth_state{};
    CullMode cull = CullMode::None;
    uint32_t samples = 1;
    PipelineLayout layout{};
    std::vector<int32_t> constants{};  // the fragment stage's
    std::vector<int32_t> vertex_constants{};
    bool color_write = true;
};

RenderPipeline build(const Device& device, const Spec& s) {
    RenderPipelineDescriptor d;
    d.label = s.label;
    d.layout = s.layout;
    d.vertex.module = embedded_shader(device, s.vertex + ".vert");
    d.vertex.entry_point = "main";
    d.vertex.constants = s.vertex_constants;
    if (s.mesh) d.vertex.buffers.push_back(mesh_layout());
    if (!s.fragment.empty()) {
        FragmentState f;
        f.module = embedded_shader(device, s.fragment + ".frag");
        f.entry_point = "main";
        f.targets.push_back({*s.color, s.blend, s.color_write});
        f.constants = s.constants;
        d.fragment = std::move(f);
    }
    d.primitive = {FrontFace::Ccw, s.cull};
    d.depth_stencil = s.depth_state;
    d.sample_count = s.samples;
    return device.create_render_pipeline(d);
}

const BlendState kPremultiplied = BlendState::premultiplied();

}  // namespace

std::vector<std::string> Pipelines::labels() const {
    std::vector<std::string> out;
    for (const RenderPipeline* p :
         {&bg, &shadow, &stage, &stage_depth, &shadow_map_device, &shadow_map_stage, &phone, &device_depth, &occlusion,
          &occlusion_smooth, &screen, &reflection_body, &reflection_screen, &overlay_flat, &overlay_scene,
          &device_picture, &device_picture_reflection, &device_picture_shadow, &downsample, &final, &front_titles,
          &face_cam}) {
        out.push_back(*p ? p->label() : std::string());
    }
    return out;
}

Layouts make_layouts(const Device& device) {
    using E = BindGroupLayoutEntry;
    Layouts l;
    l.globals = device.create_bind_group_layout(
        {"globals", {E::uniform(0, kBoth), E::texture(1, kFragment), E::sampler(2, kFragment), E::texture(3, kFragment)}});
    l.occlusion_inputs = device.create_bind_group_layout(
        {"occlusion inputs",
         {E::texture(4, kFragment, TextureSampleType::Depth), E::texture(5, kFragment), E::texture(6, kFragment),
          E::uniform(7, kFragment)}});
    l.video = device.create_bind_group_layout(
        {"video",
         {E::texture(0, kFragment), E::sampler(1, kFragment), E::texture(2, kFragment), E::texture(3, kFragment)}});
    l.shadow_map = device.create_bind_group_layout(
        {"3d shadow map",
         {E::texture(0, kFragment, TextureSampleType::Depth), E::sampler(1, kFragment, SamplerBindingType::Comparison)}});
    l.overlay = device.create_bind_group_layout(
        {"overlay", {E::texture(0, kFragment), E::sampler(1, kFragment), E::uniform(2, kBoth)}});

    l.occlusion = device.create_pipeline_layout({"occlusion", {l.globals, l.occlusion_inputs}});
    l.globals_only = device.create_pipeline_layout({"globals only", {l.globals}});
    l.globals_video = device.create_pipeline_layout({"globals + video", {l.globals, l.video}});
    l.stage_shadow = device.create_pipeline_layout({"stage + shadow map", {l.globals, l.video, l.shadow_map}});
    l.globals_overlay = device.create_pipeline_layout({"globals + overlay", {l.globals, l.overlay}});
    return l;
}

Samplers make_samplers(const Device& device) {
    Samplers s;
    s.environment = device.create_sampler({"environment", AddressMode::Repeat, AddressMode::ClampToEdge,
                                           AddressMode::ClampToEdge, FilterMode::Linear, FilterMode::Linear,
                                           FilterMode::Linear, 0, 32, std::nullopt, 1});
    s.video = device.create_sampler({"video", AddressMode::ClampToEdge, AddressMode::ClampToEdge,
                                     AddressMode::ClampToEdge, FilterMode::Linear, FilterMode::Linear,
                                     FilterMode::Nearest, 0, 32, std::nullopt, 1});
    s.shadow_comparison = device.create_sampler({"3d shadow comparison", AddressMode::ClampToEdge,
                                                 AddressMode::ClampToEdge, AddressMode::ClampToEdge, FilterMode::Linear,
                                                 FilterMode::Linear, FilterMode::Nearest, 0, 32,
                                                 CompareFunction::LessEqual, 1});
    // Anisotropy as far as the GPU allows, up to 8.
    const float most = device.adapter_info().max_sampler_anisotropy;
    const auto anisotropy = static_cast<uint16_t>(most >= 8 ? 8 : (most >= 1 ? most : 1));
    s.device_picture = device.create_sampler({"device picture", AddressMode::ClampToEdge, AddressMode::ClampToEdge,
                                              AddressMode::ClampToEdge, FilterMode::Linear, FilterMode::Linear,
                                              FilterMode::Linear, 0, 32, std::nullopt, anisotropy});
    return s;
}

namespace {

// A task that builds one pipeline into `out`.
void add(std::vector<par::Task>& tasks, RenderPipeline& out, const Device& device, Spec spec) {
    tasks.push_back([&out, &device, spec = std::move(spec)] { out = build(device, spec); });
}

}  // namespace

void add_scene_pipelines(const Device& device, const Layouts& l, uint32_t msaa, Pipelines& p,
                         std::vector<par::Task>& tasks) {
    tasks.push_back([&device, &l, msaa, &p] { p.shadow = shadow_pipeline(device, l, msaa, false, {}); });
}

void add_stage_pipelines(const Device& device, const Layouts& l, Pipelines& p,
                         std::vector<par::Task>& tasks) {
    add(tasks, p.stage_depth, device,
        {"stage depth", "vs_stage", "", true, std::nullopt, std::nullopt, depth(CompareFunction::Less, true),
         CullMode::Back, 1, l.globals_only});
    const auto biased = depth(CompareFunction::Less, true, 2, 1.8f);
    add(tasks, p.shadow_map_device, device,
        {"shadow map device", "vs_shadow_device", "", true, std::nullopt, std::nullopt, biased, CullMode::None, 1,
         l.globals_only});
    add(tasks, p.shadow_map_stage, device,
        {"shadow map stage", "vs_shadow_stage", "", true, std::nullopt, std::nullopt, biased, CullMode::None, 1,
         l.globals_only});
}

void add_reflection_pipelines(const Device& device, const Layouts& l, uint32_t msaa, Pipelines& p,
                              std::vector<par::Task>& tasks) {
    const auto always = depth(CompareFunction::Always, false);
    tasks.push_back([&device, &l, msaa, &p] { p.reflection_body = body_pipeline(device, l, msaa, true, {}); });
    tasks.push_back([&device, &l, msaa, &p] { p.reflection_screen = screen_pipeline(device, l, msaa, true, {}); });
    add(tasks, p.device_picture_reflection, device,
        {"device picture reflection", "vs_picture", "fs_picture", false, TextureFormat::Rgba16Float, kPremultiplied,
         always, CullMode::None, msaa, l.globals_overlay});
}

void add_device_pipelines(const Device& device, const Layouts& l, uint32_t msaa, Pipelines& p,
                          std::vector<par::Task>& tasks) {
    const auto always = depth(CompareFunction::Always, false);
    const auto tested = depth(CompareFunction::LessEqual, false);
    tasks.push_back([&device, &l, msaa, &p] { p.phone = body_pipeline(device, l, msaa, false, {}); });
    add(tasks, p.device_depth, device,
        {"device depth", "vs_phone", "", true, std::nullopt, std::nullopt, depth(CompareFunction::Less, true),
         CullMode::None, 1, l.globals_only});
    add(tasks, p.occlusion, device,
        {"fs_occlusion", "vs_bg", "fs_occlusion", false, TextureFormat::R8Unorm, std::nullopt, std::nullopt,
         CullMode::None, 1, l.occlusion});
    add(tasks, p.occlusion_smooth, device,
        {"fs_occlusion_smooth", "vs_bg", "fs_occlusion_smooth", false, TextureFormat::R8Unorm, std::nullopt,
         std::nullopt, CullMode::None, 1, l.occlusion});
    tasks.push_back([&device, &l, msaa, &p] { p.screen = screen_pipeline(device, l, msaa, false, {}); });
    add(tasks, p.overlay_flat, device,
        {"overlay flat", "vs_overlay", "fs_overlay", false, TextureFormat::Rgba16Float, kPremultiplied, always,
         CullMode::None, msaa, l.globals_overlay});
    add(tasks, p.overlay_scene, device,
        {"overlay scene", "vs_overlay", "fs_overlay", false, TextureFormat::Rgba16Float, kPremultiplied, tested,
         CullMode::None, msaa, l.globals_overlay});
    add(tasks, p.device_picture, device,
        {"device picture", "vs_picture", "fs_picture", false, TextureFormat::Rgba16Float, kPremultiplied,
         depth(CompareFunction::LessEqual, true), CullMode::None, msaa, l.globals_overlay});
    tasks.push_back([&device, &l, msaa, &p] { p.device_picture_shadow = shadow_pipeline(device, l, msaa, true, {}); });
}

void add_output_pipelines(const Device& device, const Layouts& l, TextureFormat output_format, Pipelines& p,
                          std::vector<par::Task>& tasks) {
    add(tasks, p.downsample, device,
        {"downsample", "vs_bg", "fs_downsample", false, TextureFormat::Rgba16Float, std::nullopt, std::nullopt,
         CullMode::None, 1, l.globals_video});
    tasks.push_back([&device, &l, output_format, &p] {
        p.final = fullscreen_pipeline(device, {l.globals, l.video}, "final", "fs_final", output_format);
    });
    add(tasks, p.front_titles, device,
        {"front titles", "vs_overlay", "fs_overlay", false, TextureFormat::Rgba16Float, kPremultiplied, std::nullopt,
         CullMode::None, 1, l.globals_overlay});
    add(tasks, p.face_cam, device,
        {"face cam", "vs_face", "fs_face", false, TextureFormat::Rgba16Float, kPremultiplied, std::nullopt,
         CullMode::None, 1, l.globals_video});
}

void make_scene_pipelines(const Device& device, const Layouts& l, uint32_t msaa, Pipelines& p) {
    std::vector<par::Task> tasks;
    add_scene_pipelines(device, l, msaa, p, tasks);
    par::run_all(tasks);
}

void make_general_pipelines(const Device& device, const Layouts& l, uint32_t msaa, bool stage, Pipelines& p) {
    std::vector<par::Task> tasks;
    if (!p.bg) tasks.push_back([&device, &l, msaa, &p] { p.bg = background_pipeline(device, l, msaa, {}); });
    if (stage && !p.stage) tasks.push_back([&device, &l, msaa, &p] { p.stage = stage_pipeline(device, l, msaa, {}); });
    par::run_all(tasks);
}

void make_stage_pipelines(const Device& device, const Layouts& l, Pipelines& p) {
    std::vector<par::Task> tasks;
    add_stage_pipelines(device, l, p, tasks);
    par::run_all(tasks);
}

void make_reflection_pipelines(const Device& device, const Layouts& l, uint32_t msaa, Pipelines& p) {
    std::vector<par::Task> tasks;
    add_reflection_pipelines(device, l, msaa, p, tasks);
    par::run_all(tasks);
}

void make_device_pipelines(const Device& device, const Layouts& l, uint32_t msaa, Pipelines& p) {
    std::vector<par::Task> tasks;
    add_device_pipelines(device, l, msaa, p, tasks);
    par::run_all(tasks);
}

RenderPipeline background_pipeline(const Device& device, const Layouts& l, uint32_t msaa,
                                   const std::vector<int32_t>& constants, bool behind, bool depth_attached) {
    Spec s{"bg", "vs_bg", "fs_bg", false, TextureFormat::Rgba16Float, std::nullopt,
           depth(behind ? CompareFunction::LessEqual : CompareFunction::Always, false), CullMode::None, msaa,
           l.globals_video, constants};
    if (behind) s.vertex_constants = {1};
    if (!depth_attached) s.depth_state.reset();
    return build(device, s);
}

RenderPipeline shadow_pipeline(const Device& device, const Layouts& l, uint32_t msaa, bool picture,
                               const std::vector<int32_t>& constants, bool depth_attached, bool behind) {
    Spec s = picture ? Spec{"device picture shadow", "vs_shadow", "fs_shadow_outline", false,
                            TextureFormat::Rgba16Float, kPremultiplied, depth(CompareFunction::Always, false),
                            CullMode::None, msaa, l.globals_overlay}
                     : Spec{"shadow", "vs_shadow", "fs_shadow", false, TextureFormat::Rgba16Float, kPremultiplied,
                            depth(CompareFunction::Always, false), CullMode::None, msaa, l.globals_only};
    if (constants.size() > 2) {
        s.vertex_constants.assign(constants.begin(), constants.begin() + 2);
        s.constants.assign(constants.begin() + 2, constants.end());
        if (behind) {
            s.vertex_constants.push_back(1);
            s.depth_state = depth(CompareFunction::LessEqual, false);
        }
    }
    if (!depth_attached) s.depth_state.reset();
    return build(device, s);
}

RenderPipeline stage_pipeline(const Device& device, const Layouts& l, uint32_t msaa,
                              const std::vector<int32_t>& constants, StageDepth how) {
    if (how == StageDepth::depth) {
        // The scene pass has a colour target, so this draw names it too but
        // leaves it as it is.
        Spec s{"stage depth first", "vs_stage", "fs_depth_only", true, TextureFormat::Rgba16Float, std::nullopt,
               depth(CompareFunction::Less, true), CullMode::Back, msaa, l.stage_shadow};
        s.color_write = false;
        return build(device, s);
    }
    const auto tested = how == StageDepth::over_depth ? depth(CompareFunction::Equal, false)
                                                      : depth(CompareFunction::Less, true);
    return build(device, {"stage", "vs_stage", "fs_stage", true, TextureFormat::Rgba16Float, std::nullopt, tested,
                          CullMode::Back, msaa, l.stage_shadow, constants});
}

RenderPipeline body_pipeline(const Device& device, const Layouts& l, uint32_t msaa, bool reflection,
                             const std::vector<int32_t>& constants) {
    if (reflection) {
        return build(device, {"reflection body", "vs_reflect", "fs_reflect_phone", true, TextureFormat::Rgba16Float,
                              kPremultiplied, depth(CompareFunction::Always, false), CullMode::Front, msaa,
                              l.globals_video, constants});
    }
    return build(device, {"phone", "vs_phone", "fs_phone", true, TextureFormat::Rgba16Float, std::nullopt,
                          depth(CompareFunction::Less, true), CullMode::None, msaa, l.globals_only, constants});
}

RenderPipeline body_id_pipeline(const Device& device, const Layouts& l, uint32_t msaa, bool screen) {
    // The lit body's and screen's depth tests, and their vertex stage.
    return build(device, {screen ? "screen ids" : "body ids", "vs_phone", "fs_body_id", true, TextureFormat::Rgba16Float,
                          std::nullopt, depth(screen ? CompareFunction::LessEqual : CompareFunction::Less, true),
                          CullMode::None, msaa, l.globals_only, {screen ? 1 : 0}});
}

RenderPipeline screen_pipeline(const Device& device, const Layouts& l, uint32_t msaa, bool reflection,
                               const std::vector<int32_t>& constants) {
    if (reflection) {
        return build(device, {"reflection screen", "vs_reflect", "fs_reflect_screen", true, TextureFormat::Rgba16Float,
                              kPremultiplied, depth(CompareFunction::Always, false), CullMode::Front, msaa,
                              l.globals_video, constants});
    }
    return build(device, {"screen", "vs_phone", "fs_screen", true, TextureFormat::Rgba16Float, std::nullopt,
                          depth(CompareFunction::LessEqual, true), CullMode::None, msaa, l.globals_video, constants});
}

RenderPipeline fullscreen_pipeline(const Device& device, const std::vector<BindGroupLayout>& layouts,
                                   const std::string& label, const std::string& fragment, TextureFormat format,
                                   std::optional<BlendState> blend, const std::vector<int32_t>& constants) {
    Spec s{label, "vs_bg", fragment, false, format, blend, std::nullopt, CullMode::None, 1, {}, constants};
    s.layout = device.create_pipeline_layout({label, layouts});
    return build(device, s);
}

}  // namespace engine::render
