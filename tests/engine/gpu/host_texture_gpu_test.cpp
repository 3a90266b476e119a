// Textures on caller memory: the GPU draws into and reads from the caller's
// bytes, and memory that cannot be shared is refused so the caller copies.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>

#include "support/GpuDraw.h"
#include "support/GpuPixels.h"
#include "support/GpuTest.h"

namespace host_texture_gpu_test {

using namespace engine::gpu;
using namespace gpu_draw;
using namespace gpu_pixels;

namespace {

constexpr uint32_t kSize = 64;
constexpr uint32_t kRow = kSize * 4;

struct FreeDeleter {
    void operator()(void* p) const { std::free(p); }
};

class HostTextureGpu : public GpuTest {
protected:
    void SetUp() override {
        GpuTest::SetUp();
        align_ = device().adapter_info().host_pointer_alignment;
        ASSERT_GT(align_, 0u) << "the adapter cannot import host memory";
        // Room for the picture and whatever tail the driver wants, in whole pages.
        bytes_ = (uint64_t(kRow) * kSize + 2 * align_ + align_ - 1) / align_ * align_;
        memory_.reset(std::aligned_alloc(align_, bytes_));
        std::memset(memory_.get(), 0, bytes_);
    }

    TextureDescriptor descriptor(TextureUsage usage) const {
        return {"iosurface", {kSize, kSize}, 1, 1, TextureFormat::Bgra8UnormSrgb, usage};
    }
    uint8_t* pixels() const { return static_cast<uint8_t*>(memory_.get()); }

    uint64_t align_ = 0;
    uint64_t bytes_ = 0;
    std::unique_ptr<void, FreeDeleter> memory_;
};

}  // namespace

TEST_F(HostTextureGpu, GpuDrawsStraightIntoCallerMemory) {
    auto texture = device().wrap_host_texture(descriptor(TextureUsage::RenderAttachment | TextureUsage::TextureBinding),
                                              {memory_.get(), bytes_, kRow});
    ASSERT_TRUE(texture.ok()) << texture.error().message;
    RenderPipeline pipeline = gradient_pipeline(device(), TextureFormat::Bgra8UnormSrgb, 1);
    CommandEncoder encoder = device().create_command_encoder("output");
    {
        RenderPassEncoder pass = encoder.begin_render_pass({"output", {{.view = texture->create_view()}}, {}});
        pass.set_pipeline(pipeline);
        pass.draw(3);
    }
    submit_and_wait(device(), encoder);
    for (uint32_t y = 0; y < kSize; ++y) {
        for (uint32_t x = 0; x < kSize; ++x) {
            const uint8_t* p = pixels() + y * kRow + x * 4;
            ASSERT_EQ(p[0], 137) << x << "," << y;
            ASSERT_NEAR(p[1], srgb_encode_8bit((y + 0.5) / kSize), 1) << x << "," << y;
            ASSERT_NEAR(p[2], srgb_encode_8bit((x + 0.5) / kSize), 1) << x << "," << y;
            ASSERT_EQ(p[3], 255);
        }
    }
}

TEST_F(HostTextureGpu, GpuReadsWhatTheCallerWroteAfterWrapping) {
    auto texture = device().wrap_host_texture(descriptor(TextureUsage::TextureBinding | TextureUsage::CopySrc),
                                              {memory_.get(), bytes_, kRow});
    ASSERT_TRUE(texture.ok()) << texture.error().message;
    // Written after the wrap: only shared memory can show it.
    for (uint32_t i = 0; i < kRow * kSize; ++i) pixels()[i] = static_cast<uint8_t>(i * 13);
    const auto copied = read_texture(device(), *texture);
    ASSERT_EQ(copied.size(), uint64_t(kRow) * kSize);
    EXPECT_EQ(std::memcmp(copied.data(), pixels(), copied.size()), 0);
}

TEST_F(HostTextureGpu, MemoryThatCannotBeSharedIsRefused) {
    struct Case {
        const char* name;
        uint64_t offset, size, row;
        const char* says;
    };
    const Case cases[] = {
        {"misaligned start", 64, bytes_ - align_, kRow, "boundaries"},
        {"ragged size", 0, bytes_ - 64, kRow, "boundaries"},
        {"other row stride", 0, bytes_, kRow + 64, "rows of"},
        {"too small", 0, align_, kRow, "bytes"},
    };
    for (const auto& c : cases) {
        auto texture =
            device().wrap_host_texture(descriptor(TextureUsage::TextureBinding), {pixels() + c.offset, c.size, c.row});
        ASSERT_FALSE(texture.ok()) << c.name;
        EXPECT_EQ(texture.error().code, ErrorCode::HostMemory) << c.name;
        EXPECT_NE(texture.error().message.find(c.says), std::string::npos) << c.name << ": " << texture.error().message;
    }
}

}  // namespace host_texture_gpu_test
