#include "test_shaders/TestShaders.h"

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "shader_table.h"

namespace test_shaders {

engine::gpu::ShaderModule shader(const engine::gpu::Device& device, std::string_view name) {
    for (std::size_t i = 0; i < kTableSize; ++i) {
        if (name == kTable[i].name) return device.create_shader_module({std::string(name), {kTable[i].words, kTable[i].count}});
    }
    throw std::logic_error("no test shader stage \"" + std::string(name) + "\"");
}

}  // namespace test_shaders
