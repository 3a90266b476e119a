#include <gtest/gtest.h>

#include "engine/gpu/Shaders.h"

namespace shaders_test {

TEST(Shaders, EmbeddedStagesAreSpirv) {
    auto names = engine::gpu::shader_names();
    ASSERT_FALSE(names.empty());
    for (auto name : names) {
        auto words = engine::gpu::shader_spirv(name);
        ASSERT_GE(words.size(), 5u) << name;
        EXPECT_EQ(words[0], 0x07230203u) << name;  // SPIR-V magic
    }
    EXPECT_TRUE(engine::gpu::shader_spirv("no-such.frag").empty());
}

}  // namespace shaders_test
