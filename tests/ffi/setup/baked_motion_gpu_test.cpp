// A motion preset baked into a keyframed device move draws the frames the
// preset drew: the preset before, the still device with the move after.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "OstrelBindings/EnumCases.h"
#include "../render/RendererFixture.h"

namespace baked_motion_gpu_test {

using namespace render_fixture;
using ostrel::FrameRenderer;
using ostrel::Surface;

namespace {

constexpr uint32_t kW = 640, kH = 360;

// A recording with something on it: a bar and a frame of light on dark.
std::unique_ptr<Surface> screen() {
    auto s = solid(90, 160, 40, 30, 20);
    for (uint32_t y = 0; y < 160; ++y) {
        auto row = s->row(y);
        for (uint32_t x = 0; x < 90; ++x)
            if (x < 4 || x > 85 || y < 4 || y > 155 || (y > 60 && y < 80)) {
                row[x * 4 + 0] = std::byte{230};
                row[x * 4 + 1] = std::byte{220};
                row[x * 4 + 2] = std::byte{210};
            }
    }
    return s;
}

// Pixels whose red, green or blue moved by 25 or more.
size_t pixelsOff(const Surface& a, const Surface& b) {
    size_t off = 0;
    for (uint32_t y = 0; y < a.height(); ++y)
        for (uint32_t x = 0; x < a.width(); ++x) {
            const Pixel p = pixel(a, x, y), q = pixel(b, x, y);
            if (std::abs(p.r - q.r) >= 25 || std::abs(p.g - q.g) >= 25 || std::abs(p.b - q.b) >= 25) ++off;
        }
    return off;
}

}  // namespace

// Drawn as the paused preview draws: a sixtieth of a second with up to six
// sub-frames of motion blur, so the baked move is seen between its keys too,
// and a move whose keys stood closer than a cut's 0.025 s would lose its blur.
TEST(BakedMotionGpu, EachPresetsBakeDrawsThePresetsFrames) {
    constexpr std::array<double, 5> times{0.3, 0.8, 1.5, 2.5, 4.0};
    constexpr std::array<ostrel::MotionPreset, 5> presets{
        ostrel::MotionPreset::rollUp, ostrel::MotionPreset::doubleFlip, ostrel::MotionPreset::grandEntrance,
        ostrel::MotionPreset::tiltSlide, ostrel::MotionPreset::spinReveal};
    const auto in = screen();
    for (const ostrel::MotionPreset preset : presets) {
        SCOPED_TRACE(std::string(ostrel::caseName(preset)));
        ostrel::RenderSettings s = settings(kW, kH);
        s.msaa = 4;
        s.style.deviceYawDeg = preset == ostrel::MotionPreset::tiltSlide ? 15 : 0;
        FrameRenderer r(s);
        r.setPreset(preset);
        std::array<std::unique_ptr<Surface>, times.size()> before;
        for (size_t i = 0; i < times.size(); ++i) {
            before[i] = Surface::make(kW, kH, Surface::BGRA);
            r.renderFrameBlurred(times[i], 1.0 / 60, 6, in->handle(), before[i]->handle());
        }
        const ostrel::CameraMove baked = r.bakeMotion(12);
        r.setPreset(ostrel::MotionPreset::static_);
        r.setDeviceMoves({baked});
        for (size_t i = 0; i < times.size(); ++i) {
            auto after = Surface::make(kW, kH, Surface::BGRA);
            r.renderFrameBlurred(times[i], 1.0 / 60, 6, in->handle(), after->handle());
            // The bake check's "0.00%": fewer than one pixel in twenty thousand, the
            // edge samples that a difference far below a pixel still flips.
            const double share = 100.0 * double(pixelsOff(*before[i], *after)) / double(kW * kH);
            EXPECT_LT(share, 0.005) << "at " << times[i] << " s, " << baked.keys.size() << " keys";
        }
        expect_clean(r);
    }
}

}  // namespace baked_motion_gpu_test
