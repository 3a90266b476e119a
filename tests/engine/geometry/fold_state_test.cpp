#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/geometry/FoldState.h"

namespace fold_state_test {

using namespace engine::duo;
using engine::mesh::Vec3;

namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

void expect_vec(Vec3 v, Vec3 want, float tol = 2e-6f) {
    EXPECT_NEAR(v.x, want.x, tol);
    EXPECT_NEAR(v.y, want.y, tol);
    EXPECT_NEAR(v.z, want.z, tol);
}

FoldMarker marker(double at, double duration, float deg, Foldcast ruvi = Foldcast::open, bool turned = false) {
    return {at, duration, deg, ruvi, turned};
}

}  // namespace

TEST(FoldState, FlatOpenPhone) {
    const FoldState s = state_at(Foldcast::open, {}, 180, 0);
    EXPECT_EQ(s.orient, (engine::mesh::Quat{0, 0, 0, 1}));
    expect_vec(s.half, {1.3972836f, 1, 0.04414261f});
    expect_vec(s.offset, {0, 0, 0.04414261f});
    EXPECT_FLOAT_EQ(s.ground, -1);
    EXPECT_EQ(s.turn, 0);
    EXPECT_EQ(s.tent, 0);
}

TEST(FoldState, ClosedPhoneShowsTheCoverSide) {
    for (Foldcast pose : {Foldcast::open, Foldcast::book, Foldcast::closed}) {
        const FoldState s = state_at(pose, {}, 0, 0);
        const float r = std::sqrt(0.5f);
        EXPECT_NEAR(s.orient.y, r, 1e-7f);
        EXPECT_NEAR(s.orient.w, r, 1e-7f);
        expect_vec(s.half, {0.6986418f, 1, 0.09592527f});
        expect_vec(s.offset, {-0.6986418f, 0, 0});
    }
}

TEST(FoldState, PoseTargets) {
    const FoldState table = state_at(Foldcast::tabletop, {}, 180, 0);
    expect_vec(table.half, {1, 0.04414261f, 1.3972836f});
    EXPECT_EQ(table.turn, 1);
    // Tent: inner screen faces down, hinge along x.
    const FoldState tent = ruvi_target(Foldcast::tent, 90, false);
    EXPECT_EQ(tent.tent, 1);
    EXPECT_EQ(tent.turn, 0);
    expect_vec(tent.orient.rotate({0, 0, 1}), {0, -1, 0});
    expect_vec(tent.orient.rotate({0, 1, 0}), {1, 0, 0});
    // Open portrait: the hinge is horizontal whatever the angle.
    for (float deg : {20.0f, 120.0f}) {
        const FoldState p = ruvi_target(Foldcast::openPortrait, deg, false);
        expect_vec(p.orient.rotate({0, 1, 0}), {-1, 0, 0});
    }
    // Handheld is tabletop tilted 28 degrees towards the viewer.
    const Vec3 up_table = ruvi_target(Foldcast::tabletop, 180, false).orient.rotate({0, 0, 1});
    const Vec3 up_hand = ruvi_target(Foldcast::handheld, 180, false).orient.rotate({0, 0, 1});
    EXPECT_NEAR(engine::mesh::dot(up_table, up_hand), std::cos(0.4886922f), 1e-6f);
    // A turned marker keeps the picture upright.
    EXPECT_EQ(ruvi_target(Foldcast::tabletop, 90, true).turn, 0);
    EXPECT_EQ(ruvi_target(Foldcast::tent, 90, true).tent, 1);
}

TEST(FoldState, GroundIsAlwaysMinusHalfHeight) {
    for (int p = 0; p < 7; ++p)
        for (float deg = 0; deg <= 180; deg += 15) {
            const FoldState s = state_at(static_cast<Foldcast>(p), {}, deg, 0);
            EXPECT_FLOAT_EQ(s.ground, -s.half.y);
        }
}

TEST(FoldState, MarkerTiming) {
    // A zero duration takes 0.05 s; halfway through the ease is at 0.5.
    const std::vector<FoldMarker> m{marker(1.0, 0.0, 0)};
    EXPECT_FLOAT_EQ(state_at(Foldcast::open, m, 180, 0.999).fold_deg, 180);
    EXPECT_FLOAT_EQ(state_at(Foldcast::open, m, 180, 1.025).fold_deg, 90);
    EXPECT_FLOAT_EQ(state_at(Foldcast::open, m, 180, 1.05).fold_deg, 0);
    // A marker after t has no effect, nor has any later one.
    const std::vector<FoldMarker> later{marker(2.0, 0.5, 0), marker(0.5, 0.1, 90), marker(3.0, 0.5, 10)};
    EXPECT_FLOAT_EQ(state_at(Foldcast::open, later, 180, 1.0).fold_deg, 90);
}

TEST(FoldState, InterruptedMarkerHandsOnWhereItGotTo) {
    // The first lasts 0.5 s but the second starts 0.2 s in: eased at 0.4 -> 0.256.
    const std::vector<FoldMarker> m{marker(1.0, 0.5, 0), marker(1.2, 1.0, 90)};
    const float frozen = 180.0f + (0.0f - 180.0f) * 0.256f;
    EXPECT_NEAR(state_at(Foldcast::open, m, 180, 1.2).fold_deg, frozen, 1e-4f);
    // Halfway through the second it is halfway from there to 90.
    EXPECT_NEAR(state_at(Foldcast::open, m, 180, 1.7).fold_deg, frozen + (90 - frozen) * 0.5f, 1e-4f);
}

TEST(FoldState, MarkerAnglesAreClamped) {
    EXPECT_EQ(state_at(Foldcast::open, {marker(0, 0.1, 200)}, 0, 5).fold_deg, 180);
    EXPECT_EQ(state_at(Foldcast::open, {marker(0, 0.1, -10)}, 180, 5).fold_deg, 0);
}

TEST(FoldState, MarkerOrderAndBadTimes) {
    const std::vector<FoldMarker> sorted{marker(1, 0.2, 40), marker(2, 0.2, 120, Foldcast::tabletop),
                                         marker(3, 0.4, 10)};
    const std::vector<FoldMarker> shuffled{sorted[2], sorted[0], sorted[1]};
    std::vector<FoldMarker> with_nan = shuffled;
    with_nan.insert(with_nan.begin() + 1, marker(NaN, 0.3, 170, Foldcast::tent));
    for (double t : {0.5, 1.1, 2.05, 2.5, 3.1, 9.0}) {
        const FoldState want = state_at(Foldcast::book, sorted, 150, t);
        EXPECT_EQ(state_at(Foldcast::book, shuffled, 150, t), want) << t;
        EXPECT_EQ(state_at(Foldcast::book, with_nan, 150, t), want) << t;
    }
    // NaN times are dropped and the rest sorted, equal times keeping list order.
    const std::vector<FoldMarker> timeline = sorted_markers(
        {marker(2, 0, 1), marker(NaN, 0, 2), marker(1, 0, 3), marker(2, 0, 4), marker(-1, 0, 5)});
    ASSERT_EQ(timeline.size(), 4u);
    EXPECT_EQ(timeline[0].foldDeg, 5);
    EXPECT_EQ(timeline[1].foldDeg, 3);
    EXPECT_EQ(timeline[2].foldDeg, 1);
    EXPECT_EQ(timeline[3].foldDeg, 4);
}

TEST(FoldState, NonFiniteMarkerValuesGiveFiniteStates) {
    constexpr double inf = std::numeric_limits<double>::infinity();
    const std::vector<FoldMarker> m{marker(NaN, 1, 90), marker(0.5, NaN, 60), marker(1, 0.3, std::nanf("")),
                                    marker(2, inf, 120), marker(-inf, 0.3, 30)};
    for (double t : {0.0, 0.6, 1.1, 2.5, 100.0}) {
        const FoldState s = state_at(Foldcast::handheld, m, 100, t);
        for (float v : {s.orient.x, s.orient.y, s.orient.z, s.orient.w, s.fold_deg, s.offset.x, s.offset.y,
                        s.offset.z, s.half.x, s.half.y, s.half.z, s.ground, s.turn, s.tent})
            EXPECT_TRUE(std::isfinite(v)) << t;
        const ScreenSleep z = screens_at(Foldcast::handheld, m, 100, t);
        EXPECT_TRUE(std::isfinite(z.first_half) && std::isfinite(z.second_half) && std::isfinite(z.outer));
    }
}

TEST(ScreensAt, SteadyRule) {
    EXPECT_EQ(screens_at(Foldcast::open, {}, 0, 0), (ScreenSleep{1, 1, 0}));
    EXPECT_EQ(screens_at(Foldcast::open, {}, 180, 0), (ScreenSleep{0, 0, 1}));
    for (float deg : {70.0f, 72.0f, 75.0f}) EXPECT_EQ(screens_at(Foldcast::book, {}, deg, 0), (ScreenSleep{0, 0, 0}));
    // Fully in tent: the inner display is off and the cover awake, whatever the angle.
    for (float deg : {30.0f, 120.0f, 180.0f})
        EXPECT_EQ(screens_at(Foldcast::tent, {}, deg, 0), (ScreenSleep{1, 1, 0})) << deg;
}

TEST(ScreensAt, UnfoldingWakesTheInnerDisplayLate) {
    const std::vector<FoldMarker> m{marker(1, 1, 180)};
    auto at = [&](double D) { return screens_at(Foldcast::closed, m, 0, 1 + D); };
    EXPECT_EQ(at(0), (ScreenSleep{1, 1, 0}));
    EXPECT_EQ(at(0.25).outer, 1);  // the cover sleeps within the first quarter
    EXPECT_EQ(at(0.6).first_half, 1);
    EXPECT_GT(at(0.8).first_half, 0);
    EXPECT_LT(at(0.8).first_half, at(0.8).second_half);
    EXPECT_EQ(at(0.92).first_half, 0);
    EXPECT_EQ(at(1.0), (ScreenSleep{0, 0, 1}));
}

TEST(ScreensAt, FoldingDarkensHalvesInTurn) {
    const std::vector<FoldMarker> m{marker(1, 1, 0)};
    auto at = [&](double D) { return screens_at(Foldcast::open, m, 180, 1 + D); };
    EXPECT_EQ(at(0.03).first_half, 0);
    EXPECT_EQ(at(0.3).first_half, 1);
    EXPECT_EQ(at(0.3).second_half, 0);
    EXPECT_EQ(at(0.82).second_half, 1);
    EXPECT_EQ(at(0.78).outer, 1);
    EXPECT_EQ(at(1.08).outer, 0);
    // A tent marker counts as folded whatever its angle.
    const std::vector<FoldMarker> tent{marker(1, 1, 150, Foldcast::tent)};
    EXPECT_EQ(screens_at(Foldcast::open, tent, 180, 1.3).first_half, 1);
}

TEST(ScreensAt, ActiveMarkerIsTheLatestStarted) {
    // Equal times: the later in the list wins; a NaN time never qualifies.
    const std::vector<FoldMarker> m{marker(1, 1, 0), marker(1, 1, 180), marker(NaN, 1, 0)};
    // Open to open: neither folding nor unfolding, so the steady rule at t.
    EXPECT_EQ(screens_at(Foldcast::open, m, 180, 1.5), (ScreenSleep{0, 0, 1}));
}

TEST(LeafFold, ClosedFrontsFaceEachOther) {
    const float h = half_opening(0);
    const Vec3 l = leaf_fold(true, h).point({-0.5f, 0, 0});
    const Vec3 r = leaf_fold(false, h).point({0.5f, 0, 0});
    EXPECT_NEAR(r.x - l.x, 2 * HINGE_GAP, 1e-7f);
    EXPECT_NEAR(l.z, r.z, 1e-7f);
}

TEST(LeafFold, BendMeetsTheLeavesSmoothly) {
    for (float deg : {0.0f, 45.0f, 100.0f, 179.0f}) {
        const float h = half_opening(deg);
        for (float s : {-1.0f, 1.0f}) {
            const FoldedPoint in = fold_screen_point(s * (BEND_HALF_W - 1e-5f), 0.3f, h);
            const FoldedPoint out = fold_screen_point(s * BEND_HALF_W, 0.3f, h);
            expect_vec(in.pos, out.pos, 3e-5f);
            expect_vec(in.normal, out.normal, 1e-3f);
        }
    }
}

}  // namespace fold_state_test
