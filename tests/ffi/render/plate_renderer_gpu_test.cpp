// Photographic scene frames through FrameRenderer: caller surfaces in, the
// recording composited into the screen, the output written in place.
#include "RendererFixture.h"

namespace plate_renderer_gpu_test {

using namespace render_fixture;
using ostrel::FrameRenderer;
using ostrel::Surface;

TEST(PlateRendererGpu, SceneFrameCompositesTheRecordingIntoItsScreen) {
    FrameRenderer r(settings(32, 32));
    auto room = solid(32, 32, 100, 100, 100);
    auto matte = Surface::make(32, 32);
    for (uint32_t y = 0; y < 32; ++y) {
        auto row = matte->row(y);
        for (uint32_t x = 0; x < 32; ++x) {
            const bool inside = x >= 8 && x < 24 && y >= 8 && y < 24;
            row[x * 4 + 1] = std::byte{static_cast<uint8_t>(inside ? 255 : 0)};
            row[x * 4 + 3] = std::byte{255};
        }
    }
    auto red = solid(8, 16, 0, 0, 255);
    auto out = Surface::make(32, 32);
    ostrel::SceneScreen screen;
    screen.surface = red->handle();
    screen.corners = {0.25f, 0.25f, 0.75f, 0.25f, 0.75f, 0.75f, 0.25f, 0.75f};
    screen.aspect = 1;
    screen.crop = {0, 0, 1, 1};
    ostrel::SceneScreen without = screen;
    without.surface = 0;
    r.renderFrameScene(0.5, room->handle(), matte->handle(), 0, {screen, without}, 1, {0, 0, 1, 1}, out->handle());
    const Pixel in = pixel(*out, 16, 16), outside = pixel(*out, 3, 3);
    // The screen's light adds onto the room as photographed.
    EXPECT_GT(in.r, 220);
    EXPECT_NEAR(in.g, 100, 12);
    EXPECT_NEAR(outside.r, 100, 12);
    EXPECT_NEAR(outside.b, 100, 12);
    EXPECT_FALSE(ffi::box_of<ffi::RendererObject>(r.handle())->value.lock.poisoned());
    expect_clean(r);
}

}  // namespace plate_renderer_gpu_test
