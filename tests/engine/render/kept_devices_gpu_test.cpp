// A closed engine's device goes to the next engine with the pipelines it
// compiled; a device in use or lost is never handed on. On a kept device,
// pipelines described alike are made once, whoever made the layouts and
// shaders, and any difference in the description makes another. Engines
// that share a device make each pipeline once and draw at the same time on
// their own queues as each would alone, the meshes they draw uploaded once;
// there a pipeline lives while an engine draws with it or a hold is on, and
// the frames of a thread that gives way wait for the watched frame drawn
// now, then draw as they would alone.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <optional>
#include <thread>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "engine/gpu/HostHeap.h"
#include "engine/gpu/detail/State.h"
#include "engine/render/Engine.h"
#include "engine/render/KeptDevices.h"
#include "engine/render/Resources.h"
#include "stage_fixture.h"

namespace kept_devices_gpu_test {

using namespace engine;
using namespace engine::gpu;

using KeptDevicesGpu = stage_test::SceneGpu;

std::unique_ptr<Engine> open_engine(EngineConfig c, render::DeviceUse use = render::DeviceUse::own) {
    auto e = Engine::create(std::move(c), use);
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

    // Asked for by many threads at once: compiled once, every thread given it.
    std::vector<RenderPipeline> at_once(8);
    {
        std::vector<std::jthread> threads;
        for (RenderPipeline& p : at_once)
            threads.emplace_back([&] { p = render::background_pipeline(device(), a, 2, {}); });
    }
    for (const RenderPipeline& p : at_once) EXPECT_EQ(p.state(), at_once.front().state());
    // The fixture's device closes at the end: what it keeps holds it.
    device().core()->forget_kept_pipelines();
}

// A device kept for the next engine holds what was made on it; on a shared
// device a pipeline lives while something draws with it, or while a hold is on.
TEST_F(KeptDevicesGpu, AKeptDeviceHoldsItsPipelinesAndASharedOneOnlyWhileHeld) {
    struct Case {
        const char* name;
        bool shared;
        bool held;
        bool stays;
    };
    const Case cases[] = {
        {"kept for the next engine", false, false, true},
        {"shared", true, false, false},
        {"shared, held", true, true, true},
    };
    const auto core = device().core();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        core->keeps_pipelines = true;
        core->shared = c.shared;
        core->hold_pipelines(c.held);
        const render::Layouts layouts = render::make_layouts(device());
        RenderPipeline made = render::background_pipeline(device(), layouts, 4, {});
        const uint64_t compiled = core->pipelines_compiled;
        // Asked again while one is alive: the same one, not compiled twice.
        EXPECT_EQ(render::background_pipeline(device(), layouts, 4, {}).state(), made.state());
        EXPECT_EQ(core->pipelines_compiled, compiled);
        const std::weak_ptr<detail::RenderPipelineState> weak = made.state();
        made = {};
        EXPECT_EQ(weak.expired(), !c.stays);
        // Asked once more: compiled again only if it went.
        made = render::background_pipeline(device(), layouts, 4, {});
        EXPECT_EQ(core->pipelines_compiled, compiled + (c.stays ? 0 : 1));
        if (c.held) {
            // The hold off, the pipeline goes with the last one that holds it.
            const std::weak_ptr<detail::RenderPipelineState> last = made.state();
            core->hold_pipelines(false);
            EXPECT_FALSE(last.expired());
            made = {};
            EXPECT_TRUE(last.expired());
        }
        made = {};
        core->forget_kept_pipelines();
    }
    core->shared = false;
    core->keeps_pipelines = false;
}

size_t kept_pipelines(const Engine& e) {
    std::lock_guard lock(e.device().core()->kept_mutex);
    return e.device().core()->kept_pipelines.size();
}

// Frame `t` of the ramps on `e`'s own device and queue.
stage_test::Shot draw_on(Engine& e, double t, uint32_t w, uint32_t h) {
    const Device& d = e.device();
    Texture in = d.create_texture({"picture", {32, 64}, 1, 1, TextureFormat::Bgra8UnormSrgb,
                                   TextureUsage::TextureBinding | TextureUsage::CopyDst});
    std::vector<uint8_t> px(32 * 64 * 4);
    for (uint32_t i = 0; i < 32 * 64; ++i) {
        const uint32_t x = i % 32, y = i / 32;
        px[i * 4 + 0] = uint8_t(200 - x * 3);
        px[i * 4 + 1] = uint8_t(y * 4);
        px[i * 4 + 2] = uint8_t(x * 8);
        px[i * 4 + 3] = 255;
    }
    d.queue().write_texture({in}, std::as_bytes(std::span(px)), {0, 32 * 4}, {32, 64});
    Texture out = d.create_texture({"output", {w, h}, 1, 1, TextureFormat::Bgra8UnormSrgb,
                                    TextureUsage::RenderAttachment | TextureUsage::TextureBinding |
                                        TextureUsage::CopySrc});
    EXPECT_TRUE(e.render_multi_duo(4, in.create_view(), std::nullopt, {}, std::nullopt, out.create_view(), t,
                                   1.0 / 30)
                    .ok());
    EXPECT_TRUE(e.wait().ok());
    const auto bytes = gpu_pixels::read_texture(d, out);
    const auto* p = reinterpret_cast<const uint8_t*>(bytes.data());
    return {w, h, {p, p + bytes.size()}};
}

TEST_F(KeptDevicesGpu, EnginesSharingADeviceMakeEachPipelineOnceAndDrawAtOnceAsAlone) {
    auto first = open_engine(sliding_config(), render::DeviceUse::shared);
    ASSERT_TRUE(first);
    const stage_test::Shot alone = draw_on(*first, 0.4, kW, kH);
    const size_t made = kept_pipelines(*first);
    EXPECT_GT(made, 0u);

    auto second = open_engine(sliding_config(), render::DeviceUse::shared);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->device().core(), first->device().core());
    // Its pipelines are the first's: none compiled again; its phone too.
    EXPECT_EQ(kept_pipelines(*second), made);
    EXPECT_EQ(second->body_mesh().vertices.state(), first->body_mesh().vertices.state());
    // An engine of its own is on no shared device.
    auto own = open_engine(sliding_config());
    ASSERT_TRUE(own);
    EXPECT_NE(own->device().core(), first->device().core());
    EXPECT_NE(own->body_mesh().vertices.state(), first->body_mesh().vertices.state());

    // Both at once, each on its thread, as each alone.
    std::vector<stage_test::Shot> shots[2];
    {
        std::jthread a([&] {
            for (int i = 0; i < 6; ++i) shots[0].push_back(draw_on(*first, 0.4, kW, kH));
        });
        std::jthread b([&] {
            for (int i = 0; i < 6; ++i) shots[1].push_back(draw_on(*second, 0.4, kW, kH));
        });
    }
    for (const auto& side : shots) {
        ASSERT_EQ(side.size(), 6u);
        for (const stage_test::Shot& s : side) EXPECT_EQ(s.largest_difference(alone), 0);
    }
    // An engine going leaves the device and its pipelines to the others.
    first.reset();
    EXPECT_FALSE(second->device().lost());
    EXPECT_EQ(draw_on(*second, 0.4, kW, kH).largest_difference(alone), 0);

    // A lost shared device is not handed out again.
    const auto lost_core = second->device().core();
    lost_core->lost = true;
    auto after = open_engine(sliding_config(), render::DeviceUse::shared);
    ASSERT_TRUE(after);
    EXPECT_NE(after->device().core(), lost_core);
    EXPECT_FALSE(after->device().lost());
    EXPECT_EQ(draw_on(*after, 0.4, kW, kH).largest_difference(alone), 0);
}

// Engines on the shared device hold the pipelines they draw with; one that
// closes takes with it those no other engine holds, and one opened later
// compiles them again and draws the same picture.
TEST_F(KeptDevicesGpu, AClosedEnginesPipelinesGoUnlessAnotherOnTheSharedDeviceHoldsThem) {
    auto preview = open_engine(sliding_config(), render::DeviceUse::shared);
    ASSERT_TRUE(preview);
    const stage_test::Shot seen = draw_on(*preview, 0.4, kW, kH);
    std::weak_ptr<detail::RenderPipelineState> its_own;
    stage_test::Shot small;
    {
        // One sample a pixel: its scene's pipelines are its own.
        auto lighter = open_engine(config(), render::DeviceUse::shared);
        ASSERT_TRUE(lighter);
        ASSERT_EQ(lighter->device().core(), preview->device().core());
        small = draw_on(*lighter, 0.4, kW, kH);
        its_own = lighter->pipelines().phone.state();
        ASSERT_FALSE(its_own.expired());
    }
    EXPECT_TRUE(its_own.expired());
    EXPECT_EQ(draw_on(*preview, 0.4, kW, kH).largest_difference(seen), 0);
    auto again = open_engine(config(), render::DeviceUse::shared);
    ASSERT_TRUE(again);
    EXPECT_EQ(draw_on(*again, 0.4, kW, kH).largest_difference(small), 0);
}

// While a hold is on, the pipelines of an engine that closed serve the next
// one like it, none compiled again; the hold off, they go.
TEST_F(KeptDevicesGpu, WhileAHoldIsOnAClosedEnginesPipelinesServeTheNext) {
    auto preview = open_engine(sliding_config(), render::DeviceUse::shared);
    ASSERT_TRUE(preview);
    const auto core = preview->device().core();
    std::weak_ptr<detail::RenderPipelineState> its_own;
    stage_test::Shot first;
    {
        const render::PipelineHold hold;
        {
            auto card = open_engine(config(), render::DeviceUse::shared);
            ASSERT_TRUE(card);
            first = draw_on(*card, 0.4, kW, kH);
            its_own = card->pipelines().phone.state();
        }
        EXPECT_FALSE(its_own.expired());
        const uint64_t compiled = core->pipelines_compiled;
        auto next = open_engine(config(), render::DeviceUse::shared);
        ASSERT_TRUE(next);
        EXPECT_EQ(draw_on(*next, 0.4, kW, kH).largest_difference(first), 0);
        EXPECT_EQ(core->pipelines_compiled, compiled);
        EXPECT_EQ(next->pipelines().phone.state(), its_own.lock());
    }
    EXPECT_TRUE(its_own.expired());
    EXPECT_FALSE(preview->device().lost());
}

#if defined(__GLIBC__)
size_t heap_in_use() {
    const struct mallinfo2 m = mallinfo2();
    return m.uordblks + m.hblkhd;
}
#endif

// The software driver keeps a pipeline that drew until the next submission
// to its queue; a window standing still makes none, so what a closed
// engine's pipelines took must be freed as they go, not at the next frame.
TEST_F(KeptDevicesGpu, PipelinesThatGoOnASharedDeviceStandingStillAreFreedAsTheyGo) {
#if !defined(__GLIBC__)
    GTEST_SKIP() << "reads the C library's heap statistics";
#else
    auto preview = open_engine(config(), render::DeviceUse::shared);
    ASSERT_TRUE(preview);
    (void)draw_on(*preview, 0.4, kW, kH);
    if (preview->device().adapter_info().kind != AdapterKind::Cpu) GTEST_SKIP() << "frees on a software device";
    EngineConfig staged = sliding_config();
    staged.style.stage = Stage::concrete;
    staged.style.lens_blur = 0.6f;
    struct Way {
        const char* name;
        bool held;
    };
    for (const Way way : {Way{"a hold ending", true}, Way{"an engine closing", false}}) {
        SCOPED_TRACE(way.name);
        std::optional<render::PipelineHold> hold;
        if (way.held) hold.emplace();
        auto card = open_engine(staged, render::DeviceUse::shared);
        ASSERT_TRUE(card);
        (void)draw_on(*card, 0.4, kW, kH);
        if (way.held) card.reset();
        const size_t before = heap_in_use();
        if (way.held) hold.reset();
        card.reset();
        const size_t after = heap_in_use();
        // The preview's next frame is the submission the driver waited for.
        (void)draw_on(*preview, 0.4, kW, kH);
        const size_t drawn = heap_in_use();
        const auto mb = [](size_t b) { return double(b) / (1 << 20); };
        const double freed = mb(before) - mb(after);
        const double freed_late = mb(after) - mb(drawn);
        EXPECT_GT(freed, 1.0) << "freed " << freed << " MB as they went, " << freed_late << " at the next frame";
        EXPECT_LT(freed_late, freed / 4) << "freed " << freed << " MB as they went, " << freed_late << " at the next frame";
    }
#endif
}

// A window's engines stand still for long and draw small frames: what they
// free goes back as it is freed, but not while an export's engine draws.
TEST_F(KeptDevicesGpu, TheSharedDevicesEnginesHandFreedMemoryBackUnlessAnEngineOfItsOwnDraws) {
    auto window = open_engine(config(), render::DeviceUse::shared);
    ASSERT_TRUE(window);
    EXPECT_FALSE(gpu::heap_kept_for_frames());
    auto exporting = open_engine(config(), render::DeviceUse::own);
    auto still = open_engine(config(), render::DeviceUse::own);
    ASSERT_TRUE(exporting && still);
    EXPECT_TRUE(gpu::heap_kept_for_frames());
    exporting.reset();
    EXPECT_TRUE(gpu::heap_kept_for_frames()) << "the still still draws";
    still.reset();
    EXPECT_FALSE(gpu::heap_kept_for_frames());
}

// A frame that gives way hands its parts over only while no watched frame
// is drawn, while a watched frame itself never waits for one that gives way;
// handed over in parts, each look draws what it draws alone.
TEST_F(KeptDevicesGpu, AFrameThatGivesWayWaitsForTheWatchedOneAndDrawsAsAlone) {
    EngineConfig staged = sliding_config();
    staged.style.stage = Stage::concrete;
    EngineConfig blurred = sliding_config();
    blurred.style.lens_blur = 0.6f;
    struct Case {
        const char* name;
        EngineConfig config;
    };
    const Case cases[] = {
        {"one sample, at rest", config()},
        {"msaa 4, sliding in over sub-frames", sliding_config()},
        {"on the desk stage", staged},
        {"lens blur", blurred},
    };
    auto preview = open_engine(config(), render::DeviceUse::shared);
    ASSERT_TRUE(preview);
    const stage_test::Shot preview_alone = draw_on(*preview, 0.4, kW, kH);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto card = open_engine(c.config, render::DeviceUse::shared);
        ASSERT_TRUE(card);
        ASSERT_EQ(card->device().core(), preview->device().core());
        const stage_test::Shot alone = draw_on(*card, 0.4, kW, kH);

        std::atomic<bool> done{false};
        stage_test::Shot given;
        std::optional<render::WatchedFrame> watched(std::in_place);
        std::jthread beside([&] {
            given = draw_on(*card, 0.4, kW, kH);
            done = true;
        });
        // Waits for the state, not for a time: the thread stands at the device,
        // or (the fault) it drew beside the watched frame.
        while (render::frames_giving_way() == 0 && !done) std::this_thread::yield();
        ASSERT_FALSE(done) << "drawn while a watched frame was";
        // The watched frame draws while the other waits.
        EXPECT_EQ(draw_on(*preview, 0.4, kW, kH).largest_difference(preview_alone), 0);
        EXPECT_FALSE(done);
        watched.reset();
        beside.join();
        EXPECT_TRUE(done);
        EXPECT_EQ(given.largest_difference(alone), 0);
        EXPECT_EQ(render::frames_giving_way(), 0);
    }
}

// The pictures' engines draw on a device of their own beside the shared one
// (its queue runs their compiles and frames, not the preview's queue), and
// share it among themselves with what they compiled, until it stands idle
// or an export runs; an export's pictures draw on the shared device.
TEST_F(KeptDevicesGpu, ThePicturesDeviceIsNotThePreviewsKeepsItsPipelinesAndGoesWhenIdle) {
    const auto idle = render::pictures_idle();
    render::set_pictures_idle(std::chrono::hours(1));
    auto preview = open_engine(config(), render::DeviceUse::shared);
    auto card = open_engine(sliding_config(), render::DeviceUse::pictures);
    ASSERT_TRUE(preview && card);
    std::shared_ptr<detail::DeviceCore> core = card->device().core();
    EXPECT_NE(core, preview->device().core());
    {
        // Drawn on another thread while a watched frame is: it does not wait for it.
        std::optional<render::WatchedFrame> watched(std::in_place);
        std::atomic<bool> done{false};
        std::jthread beside([&] {
            (void)draw_on(*card, 0.4, kW, kH);
            done = true;
        });
        for (int i = 0; i < 4000 && !done; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        EXPECT_TRUE(done) << "its frame waited for the watched one";
        watched.reset();
    }
    const uint64_t compiled = core->pipelines_compiled;

    // The next batch's engine, after the last went: the same device, nothing compiled again.
    card.reset();
    EXPECT_TRUE(render::pictures_device_open());
    auto next = open_engine(sliding_config(), render::DeviceUse::pictures);
    ASSERT_TRUE(next);
    EXPECT_EQ(next->device().core(), core);
    const stage_test::Shot drawn = draw_on(*next, 0.4, kW, kH);
    EXPECT_EQ(core->pipelines_compiled, compiled);
    next.reset();

    // Idle for its time: let go, and the device closes.
    const std::weak_ptr<detail::DeviceCore> gone = core;
    core.reset();
    render::set_pictures_idle(std::chrono::milliseconds(20));
    for (int i = 0; i < 2000 && !gone.expired(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_TRUE(gone.expired());
    EXPECT_FALSE(render::pictures_device_open());

    // An export lets an idle one go at once, and its pictures draw on the shared device.
    render::set_pictures_idle(std::chrono::hours(1));
    open_engine(config(), render::DeviceUse::pictures).reset();
    ASSERT_TRUE(render::pictures_device_open());
    {
        const render::ExportUnderway underway;
        EXPECT_FALSE(render::pictures_device_open());
        auto during = open_engine(sliding_config(), render::DeviceUse::pictures);
        ASSERT_TRUE(during);
        EXPECT_EQ(during->device().core(), preview->device().core());
        EXPECT_EQ(draw_on(*during, 0.4, kW, kH).largest_difference(drawn), 0);
        during.reset();
        EXPECT_FALSE(render::pictures_device_open());
    }
    // Let go at once once the pictures are drawn, but not under an engine drawing on it.
    auto after = open_engine(config(), render::DeviceUse::pictures);
    ASSERT_TRUE(after);
    EXPECT_NE(after->device().core(), preview->device().core());
    render::let_idle_pictures_device_go();
    EXPECT_TRUE(render::pictures_device_open());
    after.reset();
    EXPECT_TRUE(render::pictures_device_open());
    render::let_idle_pictures_device_go();
    EXPECT_FALSE(render::pictures_device_open());
    render::set_pictures_idle(idle);
    {
        const render::ExportUnderway closes;  // nothing kept past the test
    }
}

}  // namespace kept_devices_gpu_test
