// The picker's animated samples: how every text animation is drawn and where
// its pieces stand during a loop.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "NimbaloApp/styles/AnimGlyphSpec.h"
#include "OstrelBindings/EnumCases.h"

namespace nimbalo {
namespace {

using ostrel::TextAnim;
using Unit = AnimGlyphSpec::Unit;

std::vector<TextAnim> allTextAnims() {
    std::vector<TextAnim> out;
    for (int i = 0; i <= int(TextAnim::swoop); ++i) out.push_back(TextAnim(i));
    return out;
}

TEST(AnimGlyphSpec, CoversEveryAnimationWithTwentyMovingPieceByPiece) {
    const auto anims = allTextAnims();
    ASSERT_EQ(anims.size(), 41u);
    int staggered = 0;
    for (const TextAnim a : anims) staggered += AnimGlyphSpec::of(a).unit != Unit::whole ? 1 : 0;
    EXPECT_EQ(staggered, 20);
    EXPECT_EQ(AnimGlyphSpec::of(TextAnim::weave).unit, Unit::lines);
    EXPECT_TRUE(AnimGlyphSpec::of(TextAnim::weave).alternates);
    EXPECT_EQ(AnimGlyphSpec::of(TextAnim::popWords).unit, Unit::words);
    EXPECT_EQ(AnimGlyphSpec::of(TextAnim::wobble).emphasis, AnimGlyphSpec::Emphasis::wobble);
    EXPECT_DOUBLE_EQ(AnimGlyphSpec::of(TextAnim::swoop).rotate, -12);
}

TEST(AnimGlyphSpec, EveryGlyphRestsAtTheEnd) {
    for (const TextAnim a : allTextAnims()) {
        for (const GlyphPiece& p : AnimGlyph::pieces(AnimGlyphSpec::of(a), 1)) {
            SCOPED_TRACE(int(a));
            EXPECT_NEAR(p.scaleX, 1, 1e-12);
            EXPECT_NEAR(p.scaleY, 1, 1e-12);
            EXPECT_NEAR(p.rotate, 0, 1e-9);
            EXPECT_EQ(p.flip, 0);
            EXPECT_EQ(p.blur, 0);
            EXPECT_EQ(p.x, 0);
            EXPECT_EQ(p.y, 0);
            EXPECT_EQ(p.opacity, 1);
        }
    }
}

TEST(AnimGlyphSpec, NoneNeverChanges) {
    for (const double p : {0.0, 0.3, 0.7, 1.0}) {
        const auto pieces = AnimGlyph::pieces(AnimGlyphSpec::of(TextAnim::none), p);
        ASSERT_EQ(pieces.size(), 1u);
        EXPECT_EQ(pieces[0], (GlyphPiece{"Aa"}));
    }
}

TEST(AnimGlyphSpec, TypewriterLettersAppearOneAfterAnother) {
    const auto spec = AnimGlyphSpec::of(TextAnim::typewriter);
    const double starts[] = {0, 0.15, 0.30, 0.45};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(AnimGlyph::piece("x", i, 4, spec, starts[i]).opacity, 0);
        EXPECT_EQ(AnimGlyph::piece("x", i, 4, spec, starts[i] + 1e-6).opacity, 1);  // no fade
    }
}

TEST(AnimGlyphSpec, StartOffsets) {
    const auto at0 = [](TextAnim a) { return AnimGlyph::pieces(AnimGlyphSpec::of(a), 0); };
    const auto tracking = at0(TextAnim::tracking);
    const double spread[] = {-10.5, -3.5, 3.5, 10.5};
    for (int i = 0; i < 4; ++i) EXPECT_DOUBLE_EQ(tracking[size_t(i)].x, spread[i]);
    const auto weave = at0(TextAnim::weave);
    EXPECT_EQ(weave[0].text, "Hello");
    EXPECT_DOUBLE_EQ(weave[0].x, 14);
    EXPECT_DOUBLE_EQ(weave[1].x, -14);
    const auto shuffle = at0(TextAnim::shuffle);
    EXPECT_DOUBLE_EQ(shuffle[0].x, -8);
    EXPECT_DOUBLE_EQ(shuffle[1].x, 8);
    EXPECT_DOUBLE_EQ(shuffle[2].x, -8);
    const auto gather = at0(TextAnim::gather);
    EXPECT_DOUBLE_EQ(gather[3].x, 12);
    EXPECT_DOUBLE_EQ(gather[3].y, -5);
    EXPECT_DOUBLE_EQ(at0(TextAnim::zoom)[0].scaleY, 2.2);
    EXPECT_DOUBLE_EQ(at0(TextAnim::squeeze)[0].scaleX, 0.15);
    EXPECT_EQ(at0(TextAnim::fade)[0].opacity, 0);
}

TEST(AnimGlyphSpec, EmphasesNeitherFadeNorMove) {
    for (const TextAnim a : {TextAnim::pulse, TextAnim::wobble}) {
        for (const double p : {0.0, 0.25, 0.5, 0.8}) {
            const auto piece = AnimGlyph::pieces(AnimGlyphSpec::of(a), p)[0];
            EXPECT_EQ(piece.opacity, 1);
            EXPECT_EQ(piece.x, 0);
            EXPECT_EQ(piece.y, 0);
        }
    }
    EXPECT_NEAR(AnimGlyph::pieces(AnimGlyphSpec::of(TextAnim::pulse), 0.5)[0].scaleY, 1.18, 1e-12);
    EXPECT_NEAR(AnimGlyph::pieces(AnimGlyphSpec::of(TextAnim::wobble), 0.125)[0].rotate, 9 * 0.875, 1e-9);
}

TEST(AnimGlyphSpec, SpringsOvershootAndTheLoopHolds) {
    const auto pop = AnimGlyphSpec::of(TextAnim::pop);
    bool over = false;
    for (double p = 0; p <= 1; p += 0.05) over |= AnimGlyph::piece("Aa", 0, 1, pop, p).scaleY > 1.0001;
    EXPECT_TRUE(over);
    EXPECT_NEAR(AnimGlyph::progress(2.0), 0.2 / 1.1, 1e-12);  // about 0.18
    EXPECT_DOUBLE_EQ(AnimGlyph::progress(1.5), 1);
    EXPECT_DOUBLE_EQ(AnimGlyph::progress(0), 0);
    EXPECT_DOUBLE_EQ(AnimGlyph::progress(std::nan("")), 0);
}

}  // namespace
}  // namespace nimbalo
