// Cost of one frame's round trip through the GPU layer: a uniform upload,
// a full-screen pass, submission and the blocking wait. On the software
// renderer unless KESTRUNE_GPU says otherwise.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <optional>

#include "engine/gpu/Device.h"
#include "engine/gpu/Instance.h"
#include "test_shaders/TestShaders.h"

using namespace engine::gpu;

namespace {

std::optional<Device> open_device() {
    auto instance = Instance::create();
    if (!instance) return std::nullopt;
    auto adapter = instance->request_adapter({.preference = AdapterPreference::Software});
    if (!adapter) return std::nullopt;
    auto device = adapter->request_device({.label = "bench"});
    if (!device) return std::nullopt;
    return std::move(*device);
}

RenderPipeline gradient(const Device& device, uint32_t samples) {
    RenderPipelineDescriptor d;
    d.label = "gradient";
    d.layout = device.create_pipeline_layout({"gradient", {}});
    d.vertex.module = embedded_shader(device, "fullscreen.vert");
    d.fragment = FragmentState{test_shaders::shader(device, "gradient.frag"), "main", {{TextureFormat::Rgba16Float, {}}}};
    d.sample_count = samples;
    return device.create_render_pipeline(d);
}

// args: width, height, samples
void BM_FrameRoundTrip(benchmark::State& state) {
    auto device = open_device();
    if (!device) {
        state.SkipWithError("no GPU device");
        return;
    }
    const Extent size{static_cast<uint32_t>(state.range(0)), static_cast<uint32_t>(state.range(1))};
    const auto samples = static_cast<uint32_t>(state.range(2));
    RenderPipeline pipeline = gradient(*device, samples);
    Texture msaa = device->create_texture(
        {"msaa color", size, 1, samples, TextureFormat::Rgba16Float, TextureUsage::RenderAttachment});
    Texture scene = device->create_texture({"linear scene", size, 1, 1, TextureFormat::Rgba16Float,
                                            TextureUsage::RenderAttachment | TextureUsage::TextureBinding});
    Buffer globals = device->create_buffer({"globals", 1936, BufferUsage::Uniform | BufferUsage::CopyDst});
    std::array<std::byte, 1936> uniforms{};
    Queue queue = device->queue();
    for (auto _ : state) {
        queue.write_buffer(globals, 0, uniforms);
        CommandEncoder encoder = device->create_command_encoder("frame");
        {
            RenderPassColorAttachment color{.view = samples > 1 ? msaa.create_view() : scene.create_view()};
            if (samples > 1) color.resolve_target = scene.create_view();
            RenderPassEncoder pass = encoder.begin_render_pass({"scene", {color}, {}});
            pass.set_pipeline(pipeline);
            pass.draw(3);
        }
        if (!queue.submit(encoder.finish()).ok() || !queue.wait().ok()) {
            state.SkipWithError("device lost");
            return;
        }
    }
}

}  // namespace

BENCHMARK(BM_FrameRoundTrip)
    ->Args({64, 64, 1})
    ->Args({1920, 1080, 1})
    ->Args({1920, 1080, 4})
    ->Unit(benchmark::kMillisecond);
