// A multi-device layout handed to the renderer through the engine interface:
// each device's screen shows its own recording where the layout placed it.
#include <gtest/gtest.h>

#include <memory>

#include "OstrelBindings/FrameRenderer.h"
#include "OstrelBindings/Surface.h"
#include "OstrelKit/media/VideoInfo.h"
#include "OstrelKit/timeline/DevicePlacement.h"
#include "OstrelKit/rendering/DeviceLayers.h"

using namespace ostrel;

namespace {

constexpr uint32_t kW = 160, kH = 90;

std::unique_ptr<Surface> solid(uint8_t r, uint8_t g, uint8_t b) {
    auto s = Surface::make(46, 100);
    for (uint32_t y = 0; y < s->height(); ++y) {
        auto row = s->row(y);
        for (uint32_t x = 0; x < s->width(); ++x) {
            row[x * 4 + 0] = std::byte{b};
            row[x * 4 + 1] = std::byte{g};
            row[x * 4 + 2] = std::byte{r};
            row[x * 4 + 3] = std::byte{255};
        }
    }
    return s;
}

struct Rgb8 {
    int r, g, b;
};

Rgb8 at(const Surface& s, const std::vector<float>& point) {
    const uint32_t x = std::min(uint32_t(point[0] * float(kW)), kW - 1);
    const uint32_t y = std::min(uint32_t(point[1] * float(kH)), kH - 1);
    const std::byte* p = s.base() + y * s.bytesPerRow() + x * 4;
    return {std::to_integer<int>(p[2]), std::to_integer<int>(p[1]), std::to_integer<int>(p[0])};
}

}  // namespace

TEST(MultiDeviceGpu, EachDeviceOfALayoutShowsItsOwnRecording) {
    const double t = 1.0;
    RenderSettings settings = defaultRenderSettings(kW, kH, 0.46f);
    settings.msaa = 1;
    settings.preset = MotionPreset::static_;
    FrameRenderer renderer(settings);  // one for both layouts: each set-up replaces the last
    const auto red = solid(255, 0, 0), green = solid(0, 255, 0);
    for (auto layout : {MultiDeviceLayout::sideBySide, MultiDeviceLayout::angledPair}) {
        SCOPED_TRACE(id(layout));
        Style style = settings.style;
        PrimaryPlacement placement;
        std::vector<DeviceTrack> tracks = {DeviceTrack::make(Uuid::random(), {}, "/second.mov", 5, 0)};
        MultiDeviceLayouts::apply(layout, 5, style, placement, tracks);

        renderer.setStyle(style);
        renderer.setPrimaryPlacement(placement.posX, placement.posY, placement.posZ, placement.scale);
        const VideoInfo media{0.46f, 0, 5};
        std::vector<DeviceLayerConfig> layers;
        for (const DeviceTrack& track : tracks)
            layers.push_back(deviceLayerConfig(track, media, 0, style, float(kW) / kH, {}, track.rowStart(tracks)));
        renderer.setExtraDevices(layers);

        auto out = Surface::make(kW, kH);
        renderer.renderFrameMulti(t, 0, 1, red->handle(), {green->handle()}, 0, out->handle());

        const auto mainCentre = renderer.framePoint(t, 0.5f, 0.5f);
        const auto extraCentre = renderer.extraFramePoint(0, t, 0.5f, 0.5f);
        ASSERT_TRUE(mainCentre && extraCentre);
        // The layout put the main device on the left, the extra device on the right.
        EXPECT_LT((*mainCentre)[0], 0.45f);
        EXPECT_GT((*extraCentre)[0], 0.55f);
        const Rgb8 m = at(*out, *mainCentre), e = at(*out, *extraCentre);
        EXPECT_TRUE(m.r > 150 && m.g < 90 && m.b < 90) << m.r << "," << m.g << "," << m.b;
        EXPECT_TRUE(e.g > 150 && e.r < 90 && e.b < 90) << e.r << "," << e.g << "," << e.b;
    }
}
