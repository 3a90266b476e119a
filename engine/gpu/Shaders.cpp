#include "engine/gpu/Shaders.h"

#include <cstddef>

namespace trevanta_shaders {
struct Embedded {
    const char* name;
    const uint32_t* words;
    std::size_t count;
};
extern const Embedded kTable[];
extern const std::size_t kTableSize;
}  // namespace trevanta_shaders

namespace engine::gpu {

std::span<const uint32_t> shader_spirv(std::string_view name) {
    for (std::size_t i = 0; i < trevanta_shaders::kTableSize; ++i) {
        const auto& e = trevanta_shaders::kTable[i];
        if (name == e.name) return {e.words, e.count};
    }
    return {};
}

std::vector<std::string_view> shader_names() {
    std::vector<std::string_view> out;
    for (std::size_t i = 0; i < trevanta_shaders::kTableSize; ++i) out.emplace_back(trevanta_shaders::kTable[i].name);
    return out;
}

}  // namespace engine::gpu
