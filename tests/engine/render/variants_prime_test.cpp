// Specialised pipelines built ahead of the frame that needs them: each set of
// choices built once, whether primed, asked for, or both.
#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <mutex>

#include "engine/render/Variants.h"

namespace variants_prime_test {

using engine::render::Constants;
using engine::render::Variants;

TEST(VariantsPrime, BuildsEachMissingChoiceOnceAndGetFindsThem) {
    std::mutex mutex;
    std::map<Constants, int> builds;
    Variants v([&](const Constants& k) {
        std::lock_guard lock(mutex);
        ++builds[k];
        return engine::gpu::RenderPipeline{};
    });
    v.get({0});
    v.prime({{1, 2}, {0}, {3}, {1, 2}});
    EXPECT_EQ(v.size(), 3u);
    v.get({1, 2});
    v.get({3});
    v.prime({{3}, {4}});
    EXPECT_EQ(v.size(), 4u);
    const std::map<Constants, int> once = {{{0}, 1}, {{1, 2}, 1}, {{3}, 1}, {{4}, 1}};
    EXPECT_EQ(builds, once);
}

}  // namespace variants_prime_test
