#pragma once
// Shader stages that only tests and benchmarks draw with (the full-screen
// gradient, plain coloured meshes, uniform-layout and sampler probes), kept
// out of the engine's own table.
#include <string_view>

#include "engine/gpu/Device.h"
#include "engine/gpu/ShaderModule.h"

namespace test_shaders {

// The test stage named `name` ("gradient.frag"); a missing stage is a fault.
engine::gpu::ShaderModule shader(const engine::gpu::Device& device, std::string_view name);

}  // namespace test_shaders
