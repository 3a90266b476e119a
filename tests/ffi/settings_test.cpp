#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string_view>
#include <vector>

#include "OstrelBindings/RenderError.h"
#include "ffi/Fault.h"
#include "ffi/Settings.h"

namespace settings_test {

using namespace ostrel;

TEST(MotionPresetNumbers, EngineNumbersStaticSecond) {
    // Engine order: the interface's, with `static` moved up to second place.
    const std::vector<std::string_view> engineOrder = {
        "tiltSlide", "static", "float", "parallaxTilt", "zoomToArea", "spinReveal", "slideIn",
        "orbitGlide", "orbitHigh", "orbitLow", "riseUp", "flipForward", "flipBack", "turnAround",
        "turnFromSide", "dropIn", "liftUp", "pushTop", "pushCenter", "pushBottom", "driftAcross",
        "hoverIn", "sweepUp", "twistIn", "tiltPop", "showcase", "flatGlide", "leanIn", "dangle",
        "hoistDown", "edgeReveal", "rollUp", "riseFromAfar", "tipUp", "turnAndSink",
        "grandEntrance", "riseAndGrow", "doubleFlip", "zoomLookAround", "frontOn"};
    ASSERT_EQ(engineOrder.size(), caseCount<MotionPreset>());
    std::vector<int> table;
    for (size_t n = 0; n < caseCount<MotionPreset>(); ++n) {
        const auto preset = static_cast<MotionPreset>(n);
        const uint8_t engine = ffi::engine_preset_number(preset);
        table.push_back(engine);
        ASSERT_LT(engine, engineOrder.size());
        EXPECT_EQ(engineOrder[engine], caseName(preset)) << "interface case " << n;
    }
    const std::vector<int> head(table.begin(), table.begin() + 9);
    EXPECT_EQ(head, (std::vector<int>{0, 2, 3, 4, 5, 6, 1, 7, 8}));
    EXPECT_EQ(table.back(), 39);
    EXPECT_THROW(ffi::engine_preset_number(static_cast<MotionPreset>(40)), ffi::Fault);
}

TEST(Crop, ClampedToAValidRectangle) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        float x, y, w, h;
        ffi::Crop want;
    };
    const Case cases[] = {
        {0, 0, 1, 1, {0, 0, 1, 1}},
        {0, 0, 0, 2, {0, 0, 0.05f, 1}},          // too small and too large
        {0.5f, 0, 2, 1, {0, 0, 1, 1}},           // whole width forces the origin to 0
        {0.9f, 0, 0.5f, 1, {0.5f, 0, 0.5f, 1}},  // origin kept inside
        {0, -0.2f, 1, 0.5f, {0, 0, 1, 0.5f}},    // negative origin
        {nan, nan, nan, nan, {0, 0, 1, 1}},      // not a number: the whole picture
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ffi::clamp_crop(c.x, c.y, c.w, c.h), c.want)
            << c.x << ", " << c.y << ", " << c.w << ", " << c.h;
    }
}

TEST(BackgroundCheck, PictureBytesMustBeWidthTimesHeightTimesFour) {
    EXPECT_NO_THROW(ffi::check_background(BackgroundKind::image(std::vector<uint8_t>(16), 2, 2)));
    EXPECT_NO_THROW(ffi::check_background(BackgroundKind::image(std::vector<uint8_t>(64), 4, 4)));
    EXPECT_NO_THROW(ffi::check_background(BackgroundKind::solid()));
    for (size_t bytes : {15u, 17u, 0u}) {
        try {
            ffi::check_background(BackgroundKind::image(std::vector<uint8_t>(bytes), 2, 2));
            FAIL() << bytes << " bytes accepted";
        } catch (const RenderError& e) {
            EXPECT_EQ(e, RenderError::invalidSurface("background image size mismatch"));
        }
    }
    // 2^31 x 2^31 x 4 wraps to 0 in 64 bits; an empty picture must not pass.
    EXPECT_THROW(ffi::check_background(BackgroundKind::image({}, 1u << 31, 1u << 31)), RenderError);
    EXPECT_THROW(ffi::check_background(BackgroundKind::image({}, 0x40000000u, 4)), RenderError);
}

}  // namespace settings_test
