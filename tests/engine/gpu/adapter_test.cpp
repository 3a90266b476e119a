#include <gtest/gtest.h>

#include <vector>

#include "engine/gpu/Adapter.h"

namespace adapter_test {

using namespace engine::gpu;

TEST(Adapter, PreferenceFromEnvironment) {
    const auto fallback = AdapterPreference::HardwareFirst;
    EXPECT_EQ(*preference_from_env(nullptr, fallback), fallback);
    EXPECT_EQ(*preference_from_env("", fallback), fallback);
    EXPECT_EQ(*preference_from_env("software", fallback), AdapterPreference::Software);
    EXPECT_EQ(*preference_from_env("hardware", AdapterPreference::Software), AdapterPreference::Hardware);

    auto bad = preference_from_env("gpu", fallback);
    ASSERT_FALSE(bad.ok());
    EXPECT_EQ(bad.error().code, ErrorCode::Adapter);
    EXPECT_EQ(bad.error().message, "KESTRUNE_GPU is \"gpu\"; it must be \"software\" or \"hardware\"");
}

namespace {

AdapterInfo adapter(const char* name, AdapterKind kind, const char* unusable = "") {
    AdapterInfo info;
    info.name = name;
    info.kind = kind;
    info.unusable = unusable;
    return info;
}

const AdapterInfo kLavapipe = adapter("llvmpipe", AdapterKind::Cpu);
const AdapterInfo kIntegrated = adapter("igpu", AdapterKind::IntegratedGpu);
const AdapterInfo kDiscrete = adapter("dgpu", AdapterKind::DiscreteGpu);
const AdapterInfo kOldDiscrete = adapter("old", AdapterKind::DiscreteGpu, "needs Vulkan 1.2, offers 1.1");

}  // namespace

TEST(Adapter, ChoosesHardwareFirstThenSoftware) {
    struct Case {
        std::vector<AdapterInfo> candidates;
        AdapterPreference preference;
        std::size_t expected;
    };
    const Case cases[] = {
        {{kLavapipe, kIntegrated, kDiscrete}, AdapterPreference::HardwareFirst, 2},
        {{kLavapipe, kIntegrated}, AdapterPreference::HardwareFirst, 1},
        {{kOldDiscrete, kLavapipe}, AdapterPreference::HardwareFirst, 1},
        {{kLavapipe}, AdapterPreference::HardwareFirst, 0},
        {{kDiscrete, kLavapipe}, AdapterPreference::Software, 1},
        {{kLavapipe, kIntegrated}, AdapterPreference::Hardware, 1},
    };
    for (const auto& c : cases) {
        auto chosen = choose_adapter(c.candidates, c.preference);
        ASSERT_TRUE(chosen.ok()) << chosen.error().message;
        EXPECT_EQ(*chosen, c.expected) << c.candidates[c.expected].name;
    }
}

TEST(Adapter, NoFittingAdapterSaysWhatWasFound) {
    struct Case {
        std::vector<AdapterInfo> candidates;
        AdapterPreference preference;
        const char* message;
    };
    const Case cases[] = {
        {{}, AdapterPreference::HardwareFirst, "no usable Vulkan adapter"},
        {{kLavapipe}, AdapterPreference::Hardware, "no hardware Vulkan adapter; found llvmpipe (software)"},
        {{kDiscrete}, AdapterPreference::Software, "no software Vulkan adapter (lavapipe); found dgpu"},
        {{kOldDiscrete},
         AdapterPreference::HardwareFirst,
         "no usable Vulkan adapter; found old, which needs Vulkan 1.2, offers 1.1"},
    };
    for (const auto& c : cases) {
        auto chosen = choose_adapter(c.candidates, c.preference);
        ASSERT_FALSE(chosen.ok());
        EXPECT_EQ(chosen.error().code, ErrorCode::Adapter);
        EXPECT_EQ(chosen.error().message, c.message);
    }
}

}  // namespace adapter_test
