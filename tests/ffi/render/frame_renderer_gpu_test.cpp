// FrameRenderer end to end on the software renderer: frames drawn into
// caller surfaces, looked at pixel by pixel.
#include <gtest/gtest.h>

#include "RendererFixture.h"

using namespace render_fixture;
using ostrel::FrameRenderer;
using ostrel::Surface;

TEST(FrameRendererGpu, Smoke) {
    FrameRenderer r(settings());
    auto in = solid(16, 32, 0, 0, 255);
    auto out = Surface::make(64, 64);
    r.renderFrame(0, in->handle(), out->handle());
    for (uint32_t y = 0; y < 64; y += 4) {
        for (uint32_t x = 0; x < 64; x += 2) {
            Pixel p = pixel(*out, x, y);
            std::printf("%c", p.r > 200 && p.g < 80 ? 'R' : '.');
        }
        std::printf("\n");
    }
    expect_clean(r);
}
