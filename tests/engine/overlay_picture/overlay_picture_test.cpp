#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "engine/overlay/OverlayAnim.h"
#include "engine/overlay/OverlayPicture.h"

namespace overlay_picture_test {

using namespace engine;
using overlay::LayerDepth;
using overlay::OverlayLayer;
using overlay::Piece;

namespace {

constexpr float kEps = 1e-6f;

OverlayLayer layer(uint32_t w, uint32_t h, float size) {
    OverlayLayer l;
    l.width = w;
    l.height = h;
    l.size = size;
    l.start = 0.0;
    l.end = 10.0;
    l.x = 0.5f;
    l.y = 0.5f;
    return l;
}

OverlayEntry entry(float x, float y, float half_w = 0.1f, float half_h = 0.1f) {
    OverlayEntry e;
    e.x = x;
    e.y = y;
    e.half_w = half_w;
    e.half_h = half_h;
    return e;
}

void expect_vec(const Vec4f& got, const Vec4f& want, float eps = kEps) {
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(got[i], want[i], eps) << "component " << i;
}

}  // namespace

TEST(OverlayPieceParams, FlatLayerAtTheCentre) {
    const OverlayLayer l = layer(200, 100, 0.2f);
    const std::vector<std::optional<OverlayEntry>> entries = {entry(0.5f, 0.5f)};
    const auto p = overlay_piece_params(l, 0, entries, {.t = 1.0, .aspect = 16.0f / 9.0f}, {200, 100});
    ASSERT_TRUE(p);
    ASSERT_EQ(p->size(), 1u);  // no pieces: one whole-picture piece
    const OverlayParams& q = (*p)[0];
    EXPECT_EQ(q.center, (Vec4f{0, 0, 0, 0}));
    EXPECT_EQ(q.half, (Vec4f{0.4f, 0.2f, 0, 0}));  // (size a, size)
    EXPECT_EQ(q.fx, (Vec4f{1, 0, 2, 0}));
    EXPECT_EQ(q.texel, (Vec4f{1.0f / 200, 1.0f / 100, 1, 0}));
    EXPECT_EQ(q.uv, (Vec4f{0, 0, 1, 1}));
}

TEST(OverlayPieceParams, PiecesAreOffsetScaledAndTurnedWithTheLayer) {
    OverlayLayer l = layer(200, 100, 0.2f);  // a = 2
    l.pieces = {Piece{0.0f, 0.0f, 0.5f, 1.0f, 0, 0, 0}, Piece{0.5f, 0.0f, 0.5f, 1.0f, 1, 0, 0}};
    l.rotation_deg = 90.0f;  // clockwise on screen
    OverlayEntry e = entry(0.4f, 0.6f);
    e.state.scale = 2.0f;
    e.state.opacity = 0.5f;
    e.state.blur = 3.0f;
    e.state.reveal = 0.7f;
    const std::vector<std::optional<OverlayEntry>> entries = {e};
    const float A = 2.0f;
    const auto p = overlay_piece_params(l, 0, entries, {.t = 1.0, .aspect = A}, {200, 100});
    ASSERT_TRUE(p);
    ASSERT_EQ(p->size(), 2u);
    // Right piece: offset size a (0.75 - 0.5) = 0.1 frame heights, scaled to 0.2
    // and turned a quarter: straight down the frame.
    const OverlayParams& r = (*p)[1];
    const float cy = 0.6f + 0.2f;
    expect_vec(r.center, {2 * 0.4f - 1, 1 - 2 * cy, 0, 0});
    // Half size 0.5 size a w scale = 0.2 across, 0.5 size h scale = 0.2 down, doubled.
    expect_vec(r.half, {0.4f, 0.4f, 0, 0});
    expect_vec(r.texel, {1.0f / 200, 1.0f / 100, 0, 1});
    EXPECT_EQ(r.fx, (Vec4f{0.5f, 3.0f, 0.7f, 0}));
    EXPECT_EQ(r.uv, (Vec4f{0.5f, 0, 0.5f, 1}));
    const OverlayParams& left = (*p)[0];
    expect_vec(left.center, {2 * 0.4f - 1, 1 - 2 * (0.6f - 0.2f), 0, 0});
}

TEST(OverlayPieceParams, HorizontalOffsetsAreDividedByTheAspect) {
    OverlayLayer l = layer(100, 100, 0.4f);
    l.pieces = {Piece{0.5f, 0.0f, 0.5f, 1.0f, 0, 0, 0}};
    const std::vector<std::optional<OverlayEntry>> entries = {entry(0.5f, 0.5f)};
    const auto p = overlay_piece_params(l, 0, entries, {.t = 1.0, .aspect = 2.0f}, {100, 100});
    ASSERT_TRUE(p);
    // 0.1 frame heights to the right is 0.05 frame widths at aspect 2.
    expect_vec((*p)[0].center, {2 * 0.55f - 1, 0, 0, 0});
}

TEST(OverlayPieceParams, SceneLayerSitsOnTheOverlayPlane) {
    OverlayLayer l = layer(100, 50, 0.3f);
    l.depth = LayerDepth::Scene;
    const std::vector<std::optional<OverlayEntry>> entries = {entry(0.5f, 0.5f)};
    const OverlayFrame f{.t = 1.0, .aspect = 1.5f, .plane_scale = 0.8f, .plane_offset = 0.25f};
    auto p = overlay_piece_params(l, 0, entries, f, {100, 50});
    ASSERT_TRUE(p);
    expect_vec((*p)[0].center, {0, -0.25f, 0, 1});
    expect_vec((*p)[0].half, {0.3f * 2 * 0.8f, 0.3f * 0.8f, 0, 0});
    const std::vector<std::optional<OverlayEntry>> right = {entry(0.75f, 0.25f)};
    p = overlay_piece_params(l, 0, right, f, {100, 50});
    ASSERT_TRUE(p);
    expect_vec((*p)[0].center, {0.25f * 2 * 0.8f * 1.5f, 0.25f * 2 * 0.8f - 0.25f, 0, 1});
}

TEST(OverlayPieceParams, UnshownLayerIsNotDrawnButWaitingPiecesAreWritten) {
    OverlayLayer l = layer(100, 100, 0.2f);
    l.anim_in = overlay::anim::Typewriter;
    l.dur_in = 0.5;
    l.pieces = {Piece{0.0f, 0.0f, 0.5f, 1.0f, 0, 0, 0}, Piece{0.5f, 0.0f, 0.5f, 1.0f, 1, 0, 0}};
    EXPECT_FALSE(overlay_piece_params(l, 0, std::vector<std::optional<OverlayEntry>>{std::nullopt}, {}, {100, 100}));
    EXPECT_FALSE(overlay_piece_params(l, 3, std::vector<std::optional<OverlayEntry>>{entry(0.5f, 0.5f)}, {}, {100, 100}));
    // Just after the start the second letter has not appeared: written with opacity 0.
    const auto p = overlay_piece_params(l, 0, std::vector<std::optional<OverlayEntry>>{entry(0.5f, 0.5f)},
                                        {.t = 0.01, .aspect = 1.0f}, {100, 100});
    ASSERT_TRUE(p);
    ASSERT_EQ(p->size(), 2u);
    EXPECT_EQ((*p)[1].fx[0], 0.0f);
}

TEST(OverlayPieceParams, BlurAndTexelFollowAShrunkenPicture) {
    const OverlayLayer l = layer(400, 200, 0.2f);
    OverlayEntry e = entry(0.5f, 0.5f);
    e.state.blur = 8.0f;
    const auto p = overlay_piece_params(l, 0, std::vector<std::optional<OverlayEntry>>{e}, {.t = 1.0}, {200, 100});
    ASSERT_TRUE(p);
    EXPECT_EQ((*p)[0].fx[1], 4.0f);
    EXPECT_EQ((*p)[0].texel[0], 1.0f / 200);
    EXPECT_EQ((*p)[0].half[0], 0.4f);  // the drawn shape keeps the picture's aspect
}

namespace {

// Layer 0 is a box at the centre (0.1 frame widths and 0.05 frame heights
// half size); layer 1 a leader line from (0.5, 0.9) towards it.
struct Leader {
    OverlayLayer box = layer(100, 50, 0.1f);
    OverlayLayer line = [] {
        OverlayLayer l = layer(64, 4, 0.01f);
        l.x = 0.5f;
        l.y = 0.9f;
        l.line_to = 0;
        return l;
    }();
    std::vector<std::optional<OverlayEntry>> entries = {entry(0.5f, 0.5f, 0.1f, 0.05f), std::nullopt};
};

}  // namespace

TEST(OverlayLeaderLine, RunsFromItsPointToJustOutsideTheBox) {
    Leader s;
    const auto p = overlay_piece_params(s.line, 1, s.entries, {.t = 1.0, .aspect = 1.0f}, {64, 4});
    ASSERT_TRUE(p);
    // The box edge is at y = 0.55, plus 0.006 further out: the line spans 0.344.
    const OverlayParams& q = (*p)[0];
    expect_vec(q.center, {0, 1 - 2 * (0.9f - 0.172f), 0, 0}, 1e-5f);
    expect_vec(q.half, {0.344f, 0.01f, 0, 0}, 1e-5f);
    expect_vec(q.texel, {1.0f / 64, 1.0f / 4, 0, -1}, 1e-6f);  // pointing up the frame
}

TEST(OverlayLeaderLine, WhenItIsNotDrawn) {
    const OverlayFrame f{.t = 1.0, .aspect = 1.0f};
    {
        Leader s;  // the target comes later in the list
        std::swap(s.entries[0], s.entries[1]);
        s.line.line_to = 1;
        EXPECT_FALSE(overlay_piece_params(s.line, 0, s.entries, f, {64, 4}));
    }
    {
        Leader s;  // the target is not shown
        s.entries[0].reset();
        EXPECT_FALSE(overlay_piece_params(s.line, 1, s.entries, f, {64, 4}));
    }
    {
        Leader s;  // the start lies inside the target's box
        s.line.y = 0.52f;
        EXPECT_FALSE(overlay_piece_params(s.line, 1, s.entries, f, {64, 4}));
    }
    {
        Leader s;  // the line itself is outside its time
        s.line.end = 0.5;
        EXPECT_FALSE(overlay_piece_params(s.line, 1, s.entries, f, {64, 4}));
    }
    {
        Leader s;  // it names itself
        s.line.line_to = 1;
        EXPECT_FALSE(overlay_piece_params(s.line, 1, s.entries, f, {64, 4}));
    }
}

TEST(OverlayLeaderLine, AnchoredStartFollowsTheScreen) {
    Leader s;
    s.line.anchor = std::array<float, 2>{0.5f, 0.75f};  // half way down the screen's lower half
    s.line.x = 0.0f;
    s.line.y = 0.0f;
    OverlayFrame f{.t = 1.0, .aspect = 1.0f, .facing = 0.5f};
    f.anchor = AnchorFrame{};  // identity transforms: screen space is clip space
    const auto p = overlay_piece_params(s.line, 1, s.entries, f, {64, 4});
    ASSERT_TRUE(p);
    // The anchor shows at (0.5, 0.75) of the frame; the line goes up to 0.556.
    const float len = 0.75f - 0.556f;
    expect_vec((*p)[0].center, {0, 1 - 2 * (0.75f - len / 2), 0, 0}, 1e-5f);
    EXPECT_FLOAT_EQ((*p)[0].fx[0], 0.5f);  // opacity times the facing factor
    f.anchor->anchors_show = false;
    EXPECT_FALSE(overlay_piece_params(s.line, 1, s.entries, f, {64, 4}));
    f.anchor->anchors_show = true;
    f.anchor->view_proj[15] = -1.0f;  // behind the eye
    EXPECT_FALSE(overlay_piece_params(s.line, 1, s.entries, f, {64, 4}));
}

TEST(OverlayUpload, WhichLayersAreKept) {
    OverlayLayer l = layer(3, 2, 0.1f);
    l.rgba = std::vector<uint8_t>(3 * 2 * 4, 9);
    EXPECT_TRUE(overlay_uploadable(l));
    l.rgba = std::vector<uint8_t>(3 * 2 * 4 + 1, 9);
    EXPECT_TRUE(overlay_uploadable(l));
    l.rgba = std::vector<uint8_t>(3 * 2 * 4 - 4, 9);
    EXPECT_FALSE(overlay_uploadable(l));
    l.rgba = std::vector<uint8_t>(24, 9);
    l.width = 0;
    EXPECT_FALSE(overlay_uploadable(l));
    l.width = 3;
    l.height = 0;
    EXPECT_FALSE(overlay_uploadable(l));
    // A claimed size whose byte count would overflow 32 bits is still refused.
    l.width = 65536;
    l.height = 65536;
    EXPECT_FALSE(overlay_uploadable(l));
}

TEST(OverlayUpload, OversizedPicturesShrinkByAreaAverage) {
    // 4 x 2: left half (10, 20, 30, 40), right half 0 / 200 alternating per column.
    std::vector<uint8_t> px;
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 4; ++x) {
            if (x < 2) px.insert(px.end(), {10, 20, 30, 40});
            else px.insert(px.end(), {uint8_t(x == 2 ? 0 : 200), 0, 0, 255});
        }
    }
    const Picture small = fit_picture(4, 2, px, 2);
    ASSERT_EQ(small.width, 2u);
    ASSERT_EQ(small.height, 1u);
    EXPECT_EQ(small.rgba, (std::vector<uint8_t>{10, 20, 30, 40, 100, 0, 0, 255}));
    // Already small enough: untouched, surplus bytes and all.
    px.push_back(7);
    const Picture same = fit_picture(4, 2, px, 4);
    EXPECT_EQ(same.width, 4u);
    EXPECT_EQ(same.rgba, px);
    // A long strip keeps at least one row.
    const Picture strip = fit_picture(4, 2, px, 1);
    EXPECT_EQ(strip.width, 1u);
    EXPECT_EQ(strip.height, 1u);
}

}  // namespace overlay_picture_test
