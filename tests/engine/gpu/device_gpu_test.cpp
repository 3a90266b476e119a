// The adapter the test suite runs on, and the validation net under every GPU test.
#include <gtest/gtest.h>

#include <chrono>
#include <iostream>

#include "engine/gpu/detail/RasterTime.h"
#include "engine/gpu/detail/State.h"
#include "support/GpuDraw.h"
#include "support/GpuTest.h"

namespace device_gpu_test {

using namespace engine::gpu;
using namespace gpu_draw;

using DeviceGpu = GpuTest;

TEST_F(DeviceGpu, SoftwareAdapterOffersWhatTheEngineNeeds) {
    const AdapterInfo& info = device().adapter_info();
    EXPECT_EQ(info.kind, AdapterKind::Cpu) << info.name;
    EXPECT_TRUE(info.unusable.empty());
    EXPECT_GE(info.max_texture_dimension_2d, 8192u);
    // Caller pictures can be shared with lavapipe without a copy.
    EXPECT_TRUE(info.host_memory_import);
    EXPECT_GT(info.host_pointer_alignment, 0u);

    EXPECT_TRUE(device().supports_sample_count(TextureFormat::Rgba16Float, 4));
    EXPECT_TRUE(device().supports_sample_count(TextureFormat::Depth32Float, 4));
    EXPECT_TRUE(device().supports_sample_count(TextureFormat::Bgra8UnormSrgb, 1));
    EXPECT_FALSE(device().supports_sample_count(TextureFormat::Rgba16Float, 3));
    EXPECT_FALSE(device().supports_sample_count(TextureFormat::Rgba16Float, 0));
}

TEST_F(DeviceGpu, WaitWithNothingSubmittedSucceeds) {
    EXPECT_TRUE(queue().wait().ok());
    EXPECT_TRUE(queue().wait().ok());
}

// The net must catch real mistakes: a pipeline made for half-float targets
// drawing into an 8-bit pass is reported by the validation layer.
TEST_F(DeviceGpu, ValidationReportsAPipelineDrawingIntoTheWrongFormat) {
    RenderPipeline pipeline = gradient_pipeline(device(), TextureFormat::Rgba16Float, 1);
    Texture target = device().create_texture(
        {"target", {4, 4}, 1, 1, TextureFormat::Bgra8UnormSrgb, TextureUsage::RenderAttachment});
    CommandEncoder encoder = device().create_command_encoder("mismatch");
    {
        RenderPassEncoder pass = encoder.begin_render_pass({"mismatch", {{.view = target.create_view()}}, {}});
        pass.set_pipeline(pipeline);
        pass.draw(3);
    }
    const auto messages = take_validation_messages();
    ASSERT_FALSE(messages.empty());
    EXPECT_NE(messages.front().find("format"), std::string::npos) << messages.front();
}

TEST_F(DeviceGpu, MisuseIsAFaultBeforeItReachesTheDriver) {
    Buffer buffer = device().create_buffer({"small", 16, BufferUsage::Uniform | BufferUsage::CopyDst});
    const std::byte bytes[32] = {};
    EXPECT_THROW(queue().write_buffer(buffer, 0, bytes), Fault);
    EXPECT_THROW(queue().write_buffer(buffer, 8, std::span(bytes, 16)), Fault);
    EXPECT_THROW(device().create_texture({"empty", {0, 4}, 1, 1, TextureFormat::R8Unorm, TextureUsage::CopyDst}),
                 Fault);
    EXPECT_THROW(device().create_texture({"deep", {4, 4}, 4, 1, TextureFormat::R8Unorm, TextureUsage::CopyDst}), Fault);
    Texture texture = device().create_texture({"t", {4, 4}, 1, 1, TextureFormat::R8Unorm, TextureUsage::CopyDst});
    // Rows shorter than the picture, and data that ends early.
    EXPECT_THROW(queue().write_texture({.texture = texture}, bytes, {.offset = 0, .bytes_per_row = 3}, {4, 4}), Fault);
    EXPECT_THROW(
        queue().write_texture({.texture = texture}, std::span(bytes, 15), {.offset = 0, .bytes_per_row = 4}, {4, 4}),
        Fault);
    CommandEncoder encoder = device().create_command_encoder("draw");
    RenderPipeline pipeline = mesh_pipeline(device(), {}).pipeline;
    Texture target =
        device().create_texture({"target", {4, 4}, 1, 1, TextureFormat::Rgba16Float, TextureUsage::RenderAttachment});
    RenderPassEncoder pass = encoder.begin_render_pass({"draw", {{.view = target.create_view()}}, {}});
    pass.set_pipeline(pipeline);
    EXPECT_THROW(pass.draw(3), Fault);  // bind group 0 was never set
}

// A lost device must never look like a finished frame. Loss cannot be caused
// on demand, so the device is marked lost as a failed fence would mark it.
TEST_F(DeviceGpu, ALostDeviceIsReportedAsAnError) {
    Texture target =
        device().create_texture({"target", {4, 4}, 1, 1, TextureFormat::Rgba16Float, TextureUsage::RenderAttachment});
    CommandEncoder first = device().create_command_encoder("first");
    first.begin_render_pass({"clear", {{.view = target.create_view()}}, {}});
    ASSERT_TRUE(queue().submit(first.finish()).ok());

    device().core()->lost = true;
    auto waited = queue().wait();
    ASSERT_FALSE(waited.ok());
    EXPECT_EQ(waited.error().code, ErrorCode::DeviceLost);
    EXPECT_EQ(waited.error().message.rfind("the GPU device was lost: ", 0), 0u) << waited.error().message;

    CommandEncoder second = device().create_command_encoder("second");
    second.begin_render_pass({"clear", {{.view = target.create_view()}}, {}});
    auto submitted = queue().submit(second.finish());
    ASSERT_FALSE(submitted.ok());
    EXPECT_EQ(submitted.error().code, ErrorCode::DeviceLost);
}

// Work that outruns the stall limit is not a lost device: the wait gives up
// on it, and the same device finishes it and draws on afterwards. A limit of
// zero gives up on anything not already done.
TEST_F(DeviceGpu, AWaitCutShortByTheStallLimitLeavesTheDeviceUsable) {
    const Mesh mesh = mesh_pipeline(device(), {.samples = 4});
    Texture target = device().create_texture(
        {"target", {1024, 1024}, 1, 4, TextureFormat::Rgba16Float, TextureUsage::RenderAttachment});
    const Vertex tri[] = {{{-1, -1, 0}, {1, 0, 0, 1}}, {{3, -1, 0}, {0, 1, 0, 1}}, {{-1, 3, 0}, {0, 0, 1, 1}}};
    const Buffer vertices = vertex_buffer(device(), tri);
    const auto draw = [&] {
        CommandEncoder encoder = device().create_command_encoder("many layers");
        {
            RenderPassEncoder pass = encoder.begin_render_pass({"layers", {{.view = target.create_view()}}, {}});
            pass.set_pipeline(mesh.pipeline);
            pass.set_bind_group(0, mesh.params);
            pass.set_vertex_buffer(0, vertices);
            for (int i = 0; i < 4; ++i) pass.draw(3);
        }
        return queue().submit(encoder.finish());
    };
    ASSERT_TRUE(draw().ok());
    queue().set_stall_limit(std::chrono::nanoseconds(0));
    const auto cut = queue().wait();
    if (!cut.ok()) {
        EXPECT_EQ(cut.error().code, ErrorCode::DeviceLost);
        EXPECT_EQ(cut.error().message,
                  "the GPU device stopped answering: a submission did not finish within 0 ms");
    }
    queue().set_stall_limit(std::chrono::seconds(120));
    EXPECT_TRUE(queue().wait().ok());
    ASSERT_TRUE(draw().ok());
    EXPECT_TRUE(queue().wait().ok());
    EXPECT_FALSE(device().core()->lost);
}

// A frame's wait under the usual limit reads no raster thread's time: the
// submission ends within the first short wait.
TEST_F(DeviceGpu, AShortSubmissionsWaitReadsNoRasterThreadsTime) {
    ASSERT_EQ(device().adapter_info().kind, AdapterKind::Cpu);
    Texture target = device().create_texture(
        {"target", {64, 64}, 1, 1, TextureFormat::Rgba16Float, TextureUsage::RenderAttachment});
    CommandEncoder encoder = device().create_command_encoder("clear");
    encoder.begin_render_pass({"clear", {{.view = target.create_view()}}, {}}).end();
    ASSERT_TRUE(queue().submit(encoder.finish()).ok());
    const uint64_t before = engine::gpu::detail::raster_time_reads();
    EXPECT_TRUE(queue().wait().ok());
    EXPECT_EQ(engine::gpu::detail::raster_time_reads(), before);
}

// On the software device a submission that outlasts the stall limit while
// the raster threads still draw is slow, not lost: the wait goes on to its end.
TEST_F(DeviceGpu, ASlowSubmissionOnTheSoftwareDeviceIsWaitedFor) {
    ASSERT_EQ(device().adapter_info().kind, AdapterKind::Cpu);
    const Mesh mesh = mesh_pipeline(device(), {.samples = 4});
    Texture target = device().create_texture(
        {"target", {2048, 2048}, 1, 4, TextureFormat::Rgba16Float, TextureUsage::RenderAttachment});
    const Vertex tri[] = {{{-1, -1, 0}, {1, 0, 0, 1}}, {{3, -1, 0}, {0, 1, 0, 1}}, {{-1, 3, 0}, {0, 0, 1, 1}}};
    const Buffer vertices = vertex_buffer(device(), tri);
    CommandEncoder encoder = device().create_command_encoder("many layers");
    {
        RenderPassEncoder pass = encoder.begin_render_pass({"layers", {{.view = target.create_view()}}, {}});
        pass.set_pipeline(mesh.pipeline);
        pass.set_bind_group(0, mesh.params);
        pass.set_vertex_buffer(0, vertices);
        for (int i = 0; i < 400; ++i) pass.draw(3);
    }
    ASSERT_TRUE(queue().submit(encoder.finish()).ok());
    // Far shorter than the work: without the raster threads' word it would be a
    // lost device. Long enough that a raster thread on a crowded machine still
    // gets a turn within it.
    queue().set_stall_limit(std::chrono::seconds(1));
    const auto started = std::chrono::steady_clock::now();
    const auto waited = queue().wait();
    const auto took = std::chrono::steady_clock::now() - started;
    queue().set_stall_limit(std::chrono::seconds(120));
    EXPECT_TRUE(waited.ok()) << waited.error().message;
    EXPECT_FALSE(device().core()->lost);
    std::cout << "the submission took " << std::chrono::duration<double>(took).count() << " s\n";
}

}  // namespace device_gpu_test
