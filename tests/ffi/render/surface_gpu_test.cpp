// Surfaces handed to the render operations: which are refused, with which
// texts, before anything is drawn; and rows of any length give the same frame.
#include <gtest/gtest.h>

#include <cstring>

#include "RendererFixture.h"
#include "ffi/Surface.h"

namespace surface_gpu_test {

using namespace render_fixture;
using ostrel::FrameRenderer;
using ostrel::RenderError;
using ostrel::Surface;

namespace {

constexpr uint32_t kW = 64, kH = 48;

// The texts of a refused call, and that the output was left as it was.
void expect_refused(FrameRenderer& r, uint64_t input, Surface& output, RenderError::Case kind,
                    const std::string& message) {
    std::memset(output.base(), 0x5A, output.allocationSize());
    try {
        r.renderFrame(0, input, output.handle());
        ADD_FAILURE() << "drawn; expected " << message;
    } catch (const RenderError& e) {
        EXPECT_EQ(e.kind(), kind);
        EXPECT_EQ(e.message(), message);
    }
    for (uint64_t i = 0; i < output.allocationSize(); ++i) {
        ASSERT_EQ(std::to_integer<int>(output.base()[i]), 0x5A) << "byte " << i << " changed";
    }
}

}  // namespace

TEST(SurfaceGpu, RefusedSurfacesOnAnEightBitRenderer) {
    FrameRenderer r(settings(kW, kH));
    auto in = solid(8, 16, 0, 0, 255);
    auto out = Surface::make(kW, kH);
    auto half_in = Surface::make(8, 16, Surface::RGhA);
    auto half_out = Surface::make(kW, kH, Surface::RGhA);
    auto argb = Surface::make(8, 16, 0x41524742);  // 'ARGB'
    auto narrow = Surface::make(kW - 1, kH);
    const auto is = RenderError::Case::InvalidSurface;

    expect_refused(r, 0, *out, is, "null IOSurface");
    expect_refused(r, half_in->handle(), *out, is, "pixel format 0x52476841, expected BGRA (or RGhA output)");
    expect_refused(r, argb->handle(), *out, is, "pixel format 0x41524742, expected BGRA (or RGhA output)");
    expect_refused(r, in->handle(), *half_out, is,
                   "output surface format does not match the renderer's ten_bit setting");
    expect_refused(r, in->handle(), *narrow, is, "output is 63x48, expected 64x48");
    // Wider than any texture the GPU can make.
    const uint32_t most = engine_of(r).device().adapter_info().max_texture_dimension_2d;
    auto huge = Surface::make(most + 1, 1);
    expect_refused(r, huge->handle(), *out, is, "Metal could not create a texture for this IOSurface");
    try {
        r.renderFrame(0, in->handle(), 0);
        ADD_FAILURE() << "drawn into no output";
    } catch (const RenderError& e) {
        EXPECT_EQ(e.message(), "null IOSurface");
    }
    // Still usable after every refusal.
    r.renderFrame(0, in->handle(), out->handle());
    EXPECT_GT(pixel(*out, kW / 2, kH / 2).r, 200);
    expect_clean(r);
}

TEST(SurfaceGpu, TenBitRendererTakesEightBitInputsAndHalfFloatOutputs) {
    ostrel::RenderSettings s = settings(kW, kH);
    s.tenBit = true;
    FrameRenderer r(s);
    auto in = solid(8, 16, 0, 0, 255);
    auto eight = Surface::make(kW, kH);
    expect_refused(r, in->handle(), *eight, RenderError::Case::InvalidSurface,
                   "output surface format does not match the renderer's ten_bit setting");
    auto half_in = Surface::make(8, 16, Surface::RGhA);
    auto half_out = Surface::make(kW, kH, Surface::RGhA);
    expect_refused(r, half_in->handle(), *half_out, RenderError::Case::InvalidSurface,
                   "pixel format 0x52476841, expected BGRA (or RGhA output)");
    r.renderFrame(0, in->handle(), half_out->handle());
    EXPECT_GT(pixel(*half_out, kW / 2, kH / 2).r, 200);
    expect_clean(r);
}

TEST(SurfaceGpu, OptionalSurfacesMayBeAbsentButNotBroken) {
    FrameRenderer r(settings(kW, kH));
    auto in = solid(8, 16, 0, 0, 255);
    auto out = Surface::make(kW, kH);
    r.renderFrameMulti(0, 1.0 / 30, 4, in->handle(), {0, 0}, 0, out->handle());
    r.renderFrameWithBackground(0, 1.0 / 30, 4, in->handle(), 0, out->handle());
    auto half = Surface::make(8, 8, Surface::RGhA);
    try {
        r.renderFrameWithBackground(0, 0, 1, in->handle(), half->handle(), out->handle());
        ADD_FAILURE() << "a half-float background was taken";
    } catch (const RenderError& e) {
        EXPECT_EQ(e.message(), "pixel format 0x52476841, expected BGRA (or RGhA output)");
    }
    expect_clean(r);
}

TEST(SurfaceGpu, LongRowsGiveTheSameFrame) {
    FrameRenderer r(settings(kW, kH));
    // 64-byte rows are shared with the GPU; rows 4 bytes longer are copied.
    auto tight_in = solid(8, 16, 40, 90, 230);
    auto long_in = solid(8, 16, 40, 90, 230, 255, 8 * 4 + 4);
    auto tight_out = Surface::make(kW, kH);
    auto long_out = Surface::make(kW, kH, Surface::BGRA, kW * 4 + 4);
    const auto& device = engine_of(r).device();
    const auto format = engine::gpu::TextureFormat::Bgra8UnormSrgb;
    EXPECT_TRUE(ffi::wrap_surface(device, tight_out->handle(), ffi::SurfaceUse::Output, format).shared());
    EXPECT_TRUE(ffi::wrap_surface(device, tight_in->handle(), ffi::SurfaceUse::Input, format).shared());
    EXPECT_FALSE(ffi::wrap_surface(device, long_out->handle(), ffi::SurfaceUse::Output, format).shared());
    EXPECT_FALSE(ffi::wrap_surface(device, long_in->handle(), ffi::SurfaceUse::Input, format).shared());
    r.renderFrame(0.5, tight_in->handle(), tight_out->handle());
    r.renderFrame(0.5, long_in->handle(), long_out->handle());
    for (uint32_t y = 0; y < kH; ++y) {
        ASSERT_EQ(std::memcmp(tight_out->row(y).data(), long_out->row(y).data(), kW * 4), 0) << "row " << y;
    }
    EXPECT_GT(pixel(*long_out, kW / 2, kH / 2).r, 200);
    expect_clean(r);
}

TEST(SurfaceGpu, CopiedSurfacesKeepTheirTexturesAcrossFrames) {
    FrameRenderer r(settings(kW, kH));
    const auto& device = engine_of(r).device();
    const auto format = engine::gpu::TextureFormat::Bgra8UnormSrgb;
    auto long_in = solid(8, 16, 40, 90, 230, 255, 8 * 4 + 4);
    auto wide_in = solid(12, 16, 40, 90, 230, 255, 12 * 4 + 4);
    ffi::SurfacePool pool;
    const auto first = ffi::wrap_surface(device, long_in->handle(), ffi::SurfaceUse::Input, format, &pool, 1);
    const auto again = ffi::wrap_surface(device, long_in->handle(), ffi::SurfaceUse::Input, format, &pool, 1);
    const auto other_slot = ffi::wrap_surface(device, long_in->handle(), ffi::SurfaceUse::Input, format, &pool, 2);
    const auto resized = ffi::wrap_surface(device, wide_in->handle(), ffi::SurfaceUse::Input, format, &pool, 1);
    EXPECT_EQ(first.texture().state(), again.texture().state());
    EXPECT_NE(first.texture().state(), other_slot.texture().state());
    EXPECT_NE(first.texture().state(), resized.texture().state());

    // Consecutive frames through the copied path each show their own input.
    auto long_out = Surface::make(kW, kH, Surface::BGRA, kW * 4 + 4);
    auto tight_out = Surface::make(kW, kH);
    for (const auto& [red, blue] : {std::pair{230, 20}, std::pair{20, 230}}) {
        auto in = solid(8, 16, uint8_t(red), 90, uint8_t(blue), 255, 8 * 4 + 4);
        auto tight_in = solid(8, 16, uint8_t(red), 90, uint8_t(blue));
        r.renderFrame(0.5, in->handle(), long_out->handle());
        r.renderFrame(0.5, tight_in->handle(), tight_out->handle());
        for (uint32_t y = 0; y < kH; ++y) {
            ASSERT_EQ(std::memcmp(tight_out->row(y).data(), long_out->row(y).data(), kW * 4), 0) << "row " << y;
        }
    }
    expect_clean(r);
}

}  // namespace surface_gpu_test
