#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "ffi/Fault.h"
#include "ffi/OverlayConversion.h"

namespace overlay_conversion_test {

using namespace ostrel;
namespace ov = engine::overlay;

namespace {

OverlayLayer layer(uint32_t w, uint32_t h, size_t bytes) {
    OverlayLayer l;
    l.width = w;
    l.height = h;
    l.rgba = std::vector<uint8_t>(bytes, 9);
    l.x = 0.5f;
    l.y = 0.25f;
    l.size = 0.1f;
    l.start = 1;
    l.end = 3;
    l.durIn = 0.4;
    l.durOut = 0.3;
    return l;
}

}  // namespace

TEST(OverlayConversion, CopiesFieldsAndRenumbersAnimations) {
    OverlayLayer l = layer(2, 1, 8);
    l.animIn = TextAnim::typewriter;
    l.animOut = TextAnim::swoop;
    l.depth = LayerDepth::scene;
    l.pieces = {{0, 0, 0.5f, 1, 0, 0, 0}, {0.5f, 0, 0.5f, 1, 1, 0, 0}};
    l.rotationDeg = 90;
    l.anchor = std::vector<float>{0.5f, 0.5f};
    l.keepInFrame = true;
    l.lineTo = 0u;
    const std::vector<OverlayLayer> in = {l};
    const auto out = ffi::to_engine_overlays(in);
    ASSERT_EQ(out.size(), 1u);
    const ov::OverlayLayer& e = out[0];
    EXPECT_EQ(e.rgba, l.rgba);
    // The picture is shared, not copied: every renderer a window holds converts the same layers.
    EXPECT_TRUE(e.rgba.sameAs(l.rgba));
    EXPECT_EQ(e.width, 2u);
    EXPECT_EQ(e.height, 1u);
    EXPECT_EQ(e.x, 0.5f);
    EXPECT_EQ(e.y, 0.25f);
    EXPECT_EQ(e.size, 0.1f);
    EXPECT_EQ(e.start, 1);
    EXPECT_EQ(e.end, 3);
    EXPECT_EQ(e.dur_in, 0.4);
    EXPECT_EQ(e.dur_out, 0.3);
    EXPECT_EQ(e.anim_in, 21);
    EXPECT_EQ(e.anim_out, 20);
    EXPECT_EQ(e.depth, ov::LayerDepth::Scene);
    ASSERT_EQ(e.pieces.size(), 2u);
    EXPECT_EQ(e.pieces[1], (ov::Piece{0.5f, 0, 0.5f, 1, 1, 0, 0}));
    EXPECT_EQ(e.rotation_deg, 90);
    EXPECT_EQ(e.anchor, (std::array<float, 2>{0.5f, 0.5f}));
    EXPECT_TRUE(e.keep_in_frame);
    EXPECT_EQ(e.line_to, 0u);
}

TEST(OverlayConversion, BadAnchorsAndTurnsAreRepaired) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const std::vector<std::optional<std::vector<float>>> anchors = {
        std::nullopt, std::vector<float>{0.5f}, std::vector<float>{0.5f, 0.5f, 0.5f},
        std::vector<float>{nan, 0.5f}, std::vector<float>{0.5f, INFINITY}};
    for (const auto& anchor : anchors) {
        OverlayLayer l = layer(1, 1, 4);
        l.anchor = anchor;
        l.rotationDeg = nan;
        const std::vector<OverlayLayer> in = {l};
        const auto out = ffi::to_engine_overlays(in);
        ASSERT_EQ(out.size(), 1u);
        EXPECT_EQ(out[0].anchor, std::nullopt);
        EXPECT_EQ(out[0].rotation_deg, 0.0f);
    }
}

TEST(OverlayConversion, UndrawableLayersAreLeftOutSoIndicesCountTheKeptOnes) {
    OverlayLayer box = layer(4, 2, 32);
    OverlayLayer empty = layer(0, 2, 32);
    OverlayLayer shortPicture = layer(4, 2, 31);
    OverlayLayer line = layer(1, 1, 4);
    line.lineTo = 0u;
    const std::vector<OverlayLayer> in = {empty, box, shortPicture, line, layer(4, 2, 40)};
    const auto out = ffi::to_engine_overlays(in);
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[0].width, 4u);
    EXPECT_EQ(out[1].line_to, 0u);  // names the box, now at position 0
    EXPECT_EQ(out[2].rgba.size(), 40u);
    // Sizes whose byte count wraps in 32 bits are not taken as drawable.
    const std::vector<OverlayLayer> huge = {layer(65536, 16384, 8)};
    EXPECT_TRUE(ffi::to_engine_overlays(huge).empty());
}

TEST(OverlayConversion, EnumThatIsNoCaseIsAFaultEvenOnALayerLeftOut) {
    OverlayLayer l = layer(0, 0, 0);
    l.animOut = static_cast<TextAnim>(99);
    const std::vector<OverlayLayer> in = {l};
    EXPECT_THROW(ffi::to_engine_overlays(in), ffi::Fault);
}

}  // namespace overlay_conversion_test
