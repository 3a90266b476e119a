// Rendered surfaces in the encoders' pixel formats: ten-bit half floats
// clamped to the picture's range, and the straight alpha of ProRes 4444.
#include <gtest/gtest.h>

#include <cstring>

#include "OstrelKit/export/FrameConversion.h"

using namespace ostrel;

namespace {

uint16_t planeValue(const AVFrame& f, int plane, int x, int y) {
    uint16_t v = 0;
    std::memcpy(&v, f.data[plane] + ptrdiff_t(y) * f.linesize[plane] + 2 * x, 2);
    return v;
}

}  // namespace

TEST(FrameConversion, HalfFloatsAreHeldToBlackAndWhite) {
    auto s = Surface::make(2, 2, Surface::RGhA);
    ASSERT_TRUE(s);
    // Black, white, twice white, minus white; alpha 1.
    const uint16_t values[4] = {0x0000, 0x3C00, 0x4000, 0xBC00};
    for (uint32_t i = 0; i < 4; ++i) {
        auto* px = reinterpret_cast<uint16_t*>(s->base() + (i / 2) * s->bytesPerRow() + (i % 2) * 8);
        px[0] = px[1] = px[2] = values[i];
        px[3] = 0x3C00;
    }
    auto converter = FrameConverter::make(Surface::RGhA, 2, 2, AV_PIX_FMT_YUV420P10LE);
    ASSERT_TRUE(converter.ok()) << converter.error().description();
    auto frame = (*converter)->convert(*s);
    ASSERT_TRUE(frame.ok());
    EXPECT_EQ((*frame)->color_range, AVCOL_RANGE_MPEG);
    EXPECT_EQ((*frame)->colorspace, AVCOL_SPC_BT709);
    // swscale's 16-bit path lands a few steps past 940 for white.
    EXPECT_NEAR(planeValue(**frame, 0, 0, 0), 64, 4);                       // black
    EXPECT_NEAR(planeValue(**frame, 0, 1, 0), 940, 4);                      // white
    EXPECT_EQ(planeValue(**frame, 0, 0, 1), planeValue(**frame, 0, 1, 0));  // above white: white
    EXPECT_EQ(planeValue(**frame, 0, 1, 1), planeValue(**frame, 0, 0, 0));  // below black: black
}

TEST(FrameConversion, FormatsWithAlphaTakeTheColourStraight) {
    auto s = Surface::make(3, 1);
    ASSERT_TRUE(s);
    // BGRA, premultiplied: half-transparent mid grey, transparent, colour above its alpha.
    const uint8_t px[12] = {64, 64, 64, 128, 0, 0, 0, 0, 200, 200, 200, 100};
    std::memcpy(s->base(), px, sizeof px);
    auto converter = FrameConverter::make(Surface::BGRA, 3, 1, AV_PIX_FMT_YUVA444P10LE);
    ASSERT_TRUE(converter.ok()) << converter.error().description();
    auto frame = (*converter)->convert(*s);
    ASSERT_TRUE(frame.ok());
    EXPECT_NEAR(planeValue(**frame, 0, 0, 0), 64 + 876 / 2, 4);  // straight mid grey, not a quarter
    EXPECT_NEAR(planeValue(**frame, 3, 0, 0), 1023 * 128 / 255, 1);
    EXPECT_EQ(planeValue(**frame, 3, 1, 0), 0);
    EXPECT_NEAR(planeValue(**frame, 0, 2, 0), 940, 4);  // clipped to white
}
