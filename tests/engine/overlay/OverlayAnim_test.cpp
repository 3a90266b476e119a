#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/overlay/OverlayAnim.h"
#include "engine/overlay/OverlayLayer.h"

namespace overlay_anim_test {

using namespace engine::overlay;

namespace {

OverlayLayer layer(uint8_t in, uint8_t out, double dur_in = 0.5, double dur_out = 0.5) {
    OverlayLayer l;
    l.start = 1.0;
    l.end = 3.0;
    l.dur_in = dur_in;
    l.dur_out = dur_out;
    l.anim_in = in;
    l.anim_out = out;
    l.width = 400;
    l.height = 100;
    l.size = 0.1f;
    return l;
}

std::vector<Piece> letters(uint32_t n) {
    std::vector<Piece> p;
    for (uint32_t i = 0; i < n; ++i) {
        p.push_back({static_cast<float>(i) / static_cast<float>(n), 0.0f, 1.0f / static_cast<float>(n), 1.0f,
                     i, i / 3, 0});
    }
    return p;
}

LayerState applied(uint8_t anim, bool entering, double p, uint32_t k = 0, float o = 0.0f, double e = 0.0) {
    LayerState s;
    apply(s, anim, entering, k, p, e, o);
    return s;
}

}  // namespace

TEST(OverlayAnim, InterfaceOrderMapsToEngineNumbers) {
    const std::pair<uint32_t, uint8_t> table[] = {
        {0, anim::None},        {13, anim::Reveal},   {14, anim::Typewriter}, {20, anim::Gather},
        {21, anim::Words},      {22, anim::PopWords}, {23, anim::Stack},      {27, anim::Weave},
        {28, anim::SlideRight}, {32, anim::Wobble},   {33, anim::Flip},       {38, anim::Rain},
        {39, anim::Orbit},      {40, anim::Swoop},    {41, anim::None},
    };
    for (auto [in, want] : table) EXPECT_EQ(anim_from_text_anim(in), want) << in;
    EXPECT_EQ(piece_kind(anim::Rain), PieceKind::Letter);
    EXPECT_EQ(piece_kind(anim::PopWords), PieceKind::Word);
    EXPECT_EQ(piece_kind(anim::Weave), PieceKind::Line);
    EXPECT_EQ(piece_kind(anim::Swoop), PieceKind::None);
}

TEST(OverlayAnim, HalfwayValuesByAnimation) {
    // p = 0.5: q = 0.875, u = 0.125.
    struct Case {
        uint8_t anim;
        bool entering;
        LayerState want;
    };
    auto st = [](float op, float sx, float sy, float sc, float stx, float sty, float turn, float blur, float rev) {
        return LayerState{op, sx, sy, sc, stx, sty, turn, blur, rev};
    };
    const Case cases[] = {
        {anim::Fade, true, st(0.875f, 0, 0, 1, 1, 1, 0, 0, 2)},
        {anim::Rise, true, st(0.875f, 0, 0.004375f, 1, 1, 1, 0, 0, 2)},
        {anim::Rise, false, st(0.875f, 0, -0.004375f, 1, 1, 1, 0, 0, 2)},
        {anim::DropLines, true, st(0.875f, 0, -0.004375f, 1, 1, 1, 0, 0, 2)},
        {anim::Slide, true, st(0.875f, -0.01f, 0, 1, 1, 1, 0, 0, 2)},
        {anim::SlideRight, false, st(0.875f, -0.01f, 0, 1, 1, 1, 0, 0, 2)},
        {anim::Dissolve, true, st(0.875f, 0, 0, 1.005f, 1, 1, 0, 1.75f, 2)},
        {anim::Zoom, true, st(0.875f, 0, 0, 1.03125f, 1, 1, 0, 0, 2)},
        {anim::Settle, true, st(0.875f, 0, 0, 0.98125f, 1, 1, 0, 0, 2)},
        {anim::Squeeze, true, st(0.875f, 0, 0, 1, 1.075f, 1, 0, 0, 2)},
        {anim::Drift, true, st(0.875f, -0.025f, 0, 1, 1, 1, 0, 0, 2)},
        {anim::Swing, true, st(0.875f, 0, 0.001875f, 1, 1, 1, 0.0225f, 0, 2)},
        {anim::Streak, true, st(1.0f, -0.0225f, 0, 1, 1.0375f, 1, 0, 3.0f, 2)},
        {anim::Reveal, true, st(1.0f, 0, 0, 1, 1, 1, 0, 0, 0.945f)},
        {anim::Reveal, false, st(0.875f, 0, 0, 1, 1, 1, 0, 0, 2)},
        {anim::Pop, false, st(0.875f, 0, 0, 0.98125f, 1, 1, 0, 0, 2)},
        {anim::Punch, false, st(0.875f, 0, 0, 1.0375f, 1, 1, 0, 0, 2)},
        {anim::Bounce, false, st(0.875f, 0, 0.005f, 1, 1, 1, 0, 0, 2)},
        {anim::Wave, false, st(0.875f, 0, -0.00375f, 1, 1, 1, 0, 0, 2)},
        {anim::Rain, false, st(0.875f, 0, 0.0125f, 1, 1, 1, 0, 0, 2)},
        {anim::Pulse, false, st(0.875f, 0, 0, 1, 1, 1, 0, 0, 2)},
        {anim::Tumble, true, st(0.875f, 0, -0.00625f, 1, 1, 1, 0.175f, 0, 2)},
        {anim::Twirl, true, st(0.875f, 0, 0, 0.9f, 1, 1, -0.375f, 0, 2)},
        {anim::Swoop, true, st(1.0f, 0.0375f, 0.0028125f, 1.025f, 1, 1, 0.0375f, 0, 2)},
        {anim::Typewriter, true, st(1, 0, 0, 1, 1, 1, 0, 0, 2)},
        {anim::None, true, LayerState{}},
    };
    for (const Case& c : cases) {
        const LayerState s = applied(c.anim, c.entering, 0.5);
        const float got[9] = {s.opacity, s.shift_x, s.shift_y, s.scale, s.stretch_x, s.stretch_y, s.turn, s.blur, s.reveal};
        const float want[9] = {c.want.opacity, c.want.shift_x, c.want.shift_y, c.want.scale, c.want.stretch_x,
                               c.want.stretch_y, c.want.turn, c.want.blur, c.want.reveal};
        for (int i = 0; i < 9; ++i) EXPECT_FLOAT_EQ(got[i], want[i]) << int(c.anim) << " field " << i;
    }
}

TEST(OverlayAnim, RevealNeverHidesTheRightEndAtTheClose) {
    EXPECT_FLOAT_EQ(applied(anim::Reveal, true, 1.0).reveal, 1.08f);
    EXPECT_EQ(applied(anim::Reveal, true, 0.0).reveal, 0.0f);
    EXPECT_EQ(applied(anim::Reveal, true, 0.0).opacity, 1.0f);
}

TEST(OverlayAnim, PieceIndexAndOffsetAnimations) {
    EXPECT_FLOAT_EQ(applied(anim::Weave, true, 0.5, 1).shift_x, 0.0125f);
    EXPECT_FLOAT_EQ(applied(anim::Weave, false, 0.5, 2).shift_x, -0.0125f);
    EXPECT_FLOAT_EQ(applied(anim::Tracking, true, 0.5, 0, 0.2f).shift_x, -0.85f * 0.125f * 0.2f);
    EXPECT_FLOAT_EQ(applied(anim::Gather, false, 0.5, 0, -0.2f).shift_x, -1.2f * 0.125f * 0.2f);
    // Shuffle and scatter take each letter's own direction, the same both ways.
    EXPECT_FLOAT_EQ(piece_hash(0), 0.1172503242542153f);
    EXPECT_FLOAT_EQ(piece_hash(2), 0.8324101625085832f);
    EXPECT_FLOAT_EQ(piece_hash(97), 0.3291218432898451f);
    EXPECT_FLOAT_EQ(applied(anim::Shuffle, true, 0.5, 2).shift_x, 0.5f * 0.125f * (0.8324101625085832f - 0.5f));
    EXPECT_EQ(applied(anim::Scatter, true, 0.3, 5), applied(anim::Scatter, false, 0.3, 5));
    EXPECT_NE(applied(anim::Scatter, true, 0.3, 5).shift_x, applied(anim::Scatter, true, 0.3, 6).shift_x);
    EXPECT_FLOAT_EQ(applied(anim::Scatter, true, 0.5, 0).turn, 2.0f * 0.125f * (0.3291218432898451f - 0.5f));
}

TEST(OverlayAnim, SpringsStartDisplacedAndSettle) {
    EXPECT_FLOAT_EQ(applied(anim::Pop, true, 0.0, 0, 0, 0.0).scale, 0.6f);
    EXPECT_FLOAT_EQ(applied(anim::Bounce, true, 0.1, 0, 0, 0.0).shift_y, -0.12f);
    EXPECT_FLOAT_EQ(applied(anim::Punch, true, 0.1, 0, 0, -1.0).scale, 1.9f);
    EXPECT_FLOAT_EQ(applied(anim::Rain, true, 0.1, 0, 0, 0.0).shift_y, -0.2f);
    EXPECT_NEAR(applied(anim::Pop, true, 1.0, 0, 0, 5.0).scale, 1.0f, 1e-6);
    // A layer pop keeps moving after dur_in until 1.6 dur_in, then stops.
    const OverlayLayer l = layer(anim::Pop, anim::None, 0.2, 0.0);
    EXPECT_NE(l.state_at(1.0 + 0.3)->scale, 1.0f);
    EXPECT_EQ(l.state_at(1.0 + 0.33)->scale, 1.0f);
}

TEST(OverlayAnim, LayerWindow) {
    const OverlayLayer fade = layer(anim::Fade, anim::Fade);
    EXPECT_FALSE(fade.state_at(1.0));  // p = 0: fully transparent
    EXPECT_FALSE(fade.state_at(3.0));
    EXPECT_FALSE(fade.state_at(0.5));
    EXPECT_FLOAT_EQ(fade.state_at(1.25)->opacity, 0.875f);
    EXPECT_FLOAT_EQ(fade.state_at(2.75)->opacity, 0.875f);
    EXPECT_EQ(*fade.state_at(2.0), LayerState{});
    EXPECT_EQ(*layer(anim::None, anim::None).state_at(1.0), LayerState{});
    EXPECT_EQ(*layer(anim::Fade, anim::Fade, 0.0, -1.0).state_at(1.0), LayerState{});
    EXPECT_FALSE(fade.state_at(std::numeric_limits<double>::quiet_NaN()));
    // Layer animations leave the pieces alone, piece animations the layer.
    OverlayLayer pieces = layer(anim::Cascade, anim::Cascade);
    pieces.pieces = letters(4);
    EXPECT_EQ(*pieces.state_at(1.0), LayerState{});
    EXPECT_EQ(fade.piece_state(Piece{}, 1.1), LayerState{});
}

TEST(OverlayAnim, PulseAndWobbleLoopOnlyWhenEntering) {
    const OverlayLayer pulse = layer(anim::Pulse, anim::None, 0.2, 0.0);
    EXPECT_FLOAT_EQ(pulse.state_at(1.0 + 0.8)->scale, 1.035f);
    EXPECT_FLOAT_EQ(pulse.state_at(1.0 + 1.6)->scale, 1.0f);
    const OverlayLayer wobble = layer(anim::Wobble, anim::None, 0.0, 0.0);
    EXPECT_FLOAT_EQ(wobble.state_at(1.0 + 1.9 / 4)->turn, 0.035f);
    const OverlayLayer out = layer(anim::None, anim::Pulse);
    EXPECT_EQ(out.state_at(1.8)->scale, 1.0f);
}

TEST(OverlayAnim, Stagger) {
    OverlayLayer l = layer(anim::Cascade, anim::Cascade);
    EXPECT_EQ(l.stagger(anim::Cascade), 0.0);  // no pieces
    l.pieces = letters(10);
    EXPECT_DOUBLE_EQ(l.stagger(anim::Cascade), 0.03);
    EXPECT_DOUBLE_EQ(l.stagger(anim::Fade), 0.0);
    EXPECT_DOUBLE_EQ(l.stagger(anim::Tracking), 0.0);
    EXPECT_DOUBLE_EQ(l.stagger(anim::Stack), 0.0);  // every piece on line 0
    l.end = l.start + 0.5;
    EXPECT_DOUBLE_EQ(l.stagger(anim::Cascade), 0.175 / 9);
    EXPECT_DOUBLE_EQ(l.stagger(anim::Words), 0.175 / 3);
    const std::vector<Piece> whole = pieces_of(layer(0, 0));
    ASSERT_EQ(whole.size(), 1u);
    EXPECT_EQ(whole[0], (Piece{0, 0, 1, 1, 0, 0, 0}));
}

TEST(OverlayAnim, PiecesTakeTheirTurns) {
    OverlayLayer l = layer(anim::Typewriter, anim::Typewriter, 0.3, 0.3);
    l.pieces = letters(5);  // stagger 0.045
    const Piece& third = l.pieces[2];
    EXPECT_EQ(l.piece_state(third, 1.0 + 0.089).opacity, 0.0f);
    EXPECT_EQ(l.piece_state(third, 1.0 + 0.091).opacity, 1.0f);
    // Leaving in rising order: letter 2 ends 2 staggers before the layer.
    const double own_end = 3.0 - 2 * 0.045;
    EXPECT_EQ(l.piece_state(third, own_end - 0.3 * 0.021).opacity, 1.0f);
    EXPECT_EQ(l.piece_state(third, own_end - 0.3 * 0.019).opacity, 0.0f);
    EXPECT_EQ(l.piece_state(l.pieces[4], own_end).opacity, 1.0f);

    // dur_in 0: every piece shows from the start.
    OverlayLayer now = layer(anim::Cascade, anim::None, 0.0, 0.0);
    now.pieces = letters(5);
    for (const Piece& p : now.pieces) EXPECT_EQ(now.piece_state(p, 1.0), LayerState{});

    // Without pieces the whole picture is one letter.
    const OverlayLayer one = layer(anim::Rise, anim::None);
    OverlayLayer whole = layer(anim::Ascend, anim::None);
    EXPECT_EQ(whole.stagger(anim::Ascend), 0.0);
    EXPECT_FLOAT_EQ(whole.piece_state(pieces_of(whole)[0], 1.25).opacity, 0.875f);
    EXPECT_EQ(one.piece_state(pieces_of(one)[0], 1.25), LayerState{});

    // The offset is the piece's distance from the centre in frame heights.
    OverlayLayer track = layer(anim::Tracking, anim::None);
    track.pieces = letters(4);
    const float o = 0.1f * 4.0f * (0.0f + 0.125f - 0.5f);
    EXPECT_FLOAT_EQ(track.piece_state(track.pieces[0], 1.25).shift_x, -0.85f * 0.125f * o);
}

}  // namespace overlay_anim_test
