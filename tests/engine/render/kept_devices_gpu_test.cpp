// A closed engine's device goes to the next engine with the pipelines it
// compiled; a device in use or lost is never handed on. On a kept device,
// pipelines described alike are made once, whoever made the layouts and
// shaders, and any difference in the description makes another.
#include <gtest/gtest.h>

#include "engine/gpu/detail/State.h"
#include "engine/render/Engine.h"
#include "engine/render/KeptDevices.h"
#include "engine/render/Resources.h"
#include "stage_fixture.h"

namespace kept_devices_gpu_test {

using namespace engine;
using namespace engine::gpu;

using KeptDevicesGpu = stage_test::SceneGpu;

std::unique_ptr<Engine> open_engine(EngineConfig c) {
    auto e = Engine::create(std::move(c));
    EXPECT_TRUE(e.ok()) << (e.ok() ? "" : e.error().display());
    return e.ok() ? std::move(*e) : nullptr;
}

TEST_F(KeptDevicesGpu, AClosedEnginesDeviceGoesToTheNextAndOneInUseOrLostDoesNot) {
    auto first = open_engine(config());
    ASSERT_TRUE(first);
    const detail::DeviceCore* first_core = first->device().core().get();
    const std::vector<std::string> labels = first->pipelines().labels();

    // Both open at once: each its own device.
    auto beside = open_engine(config());
    ASSERT_TRUE(beside);
    EXPECT_NE(beside->device().core().get(), first_core);
    beside.reset();

    first.reset();
    auto second = open_engine(config());
    ASSERT_TRUE(second);
    // The newest kept first: the first engine's.
    const detail::DeviceCore* second_core = second->device().core().get();
    EXPECT_EQ(second_core, first_core);
    EXPECT_EQ(second->pipelines().labels(), labels);
    auto third = open_engine(config());
    ASSERT_TRUE(third);
    // The third has a device of its own, not the second's.
    EXPECT_NE(third->device().core().get(), second_core);

    // A lost device is let go with its engine.
    second->device().core()->lost = true;
    second.reset();
    third.reset();
    auto fourth = open_engine(config());
    ASSERT_TRUE(fourth);
    EXPECT_NE(fourth->device().core().get(), second_core);
    EXPECT_FALSE(fourth->device().lost());
}

TEST_F(KeptDevicesGpu, PipelinesDescribedAlikeAreMadeOnceAndAnyDifferenceMakesAnother) {
    device().core()->keeps_pipelines = true;
    // Each made with layouts of its own, as two engines do.
    const render::Layouts a = render::make_layouts(device());
    const render::Layouts b = render::make_layouts(device());
    const RenderPipeline one = render::background_pipeline(device(), a, 4, {});
    const RenderPipeline same = render::background_pipeline(device(), b, 4, {});
    EXPECT_EQ(one.state(), same.state());
    const RenderPipeline samples = render::background_pipeline(device(), b, 1, {});
    const RenderPipeline behind = render::background_pipeline(device(), b, 4, {}, true);
    EXPECT_NE(samples.state(), one.state());
    EXPECT_NE(behind.state(), one.state());
    EXPECT_NE(behind.state(), samples.state());
    // The fixture's device closes at the end: what it keeps holds it.
    device().core()->forget_kept_pipelines();
}

}  // namespace kept_devices_gpu_test
