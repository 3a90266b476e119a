#include "test_shaders/TestShaders.h"

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

namespace test_shaders {
struct Embedded {
    const char* name;
    const uint32_t* words;
    std::size_t count;
};
extern const Embedded kTable[];
extern const std::size_t kTableSize;

engine::gpu::ShaderModule shader(const engine::gpu::Device& device, std::string_view name) {
    for (std::size_t i = 0; i < kTableSize; ++i) {
        if (name == kTable[i].name) return device.create_shader_module({std::string(name), {kTable[i].words, kTable[i].count}});
    }
    throw std::logic_error("no test shader stage \"" + std::string(name) + "\"");
}

}  // namespace test_shaders
