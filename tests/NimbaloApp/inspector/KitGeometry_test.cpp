// The kit's plain geometry: the value slider's default mark, the XY pad's
// values and dot, the rotation ball's curves, dot and drag, the angle dial's
// angle, and the two engine choice lists.
#include <gtest/gtest.h>

#include <QLineF>

#include <cmath>
#include <numbers>

#include "NimbaloApp/inspector/SphereMath.h"
#include "NimbaloApp/inspector/DialGeometry.h"
#include "NimbaloApp/inspector/EngineChoices.h"
#include "NimbaloApp/views/GizmoColor.h"
#include "NimbaloApp/inspector/PadGeometry.h"
#include "NimbaloApp/inspector/SliderGeometry.h"

namespace nimbalo {
namespace {

// ---------------------------------------------------------------- slider

TEST(SliderGeometry, TheDefaultMarkSitsAlongTheTrackInsetEightPointsAtEachEnd) {
    const ValueRange r{0.05f, 1};
    const double w = 216;
    const auto mark = SliderGeometry::markX(0.3f, r, w);
    ASSERT_TRUE(mark);
    EXPECT_NEAR((*mark - 8) / (w - 16), 0.2632, 5e-5);
    EXPECT_DOUBLE_EQ(*SliderGeometry::markX(0.05f, r, w), 8);
    EXPECT_DOUBLE_EQ(*SliderGeometry::markX(1.0f, r, w), w - 8);
    EXPECT_EQ(SliderGeometry::markX(1.5f, r, w), std::nullopt);
    EXPECT_EQ(SliderGeometry::markX(std::nullopt, r, w), std::nullopt);
    EXPECT_EQ(SliderGeometry::markX(0.5f, ValueRange{1, 1}, w), std::nullopt);
    EXPECT_EQ(SliderGeometry::markX(0.5f, ValueRange{1, 0}, w), std::nullopt);
}

TEST(SliderGeometry, TheKnobAndThePointerAgreeAlongTheInsetTrack) {
    const ValueRange r{0, 2};
    EXPECT_DOUBLE_EQ(SliderGeometry::xOf(1, r, 116), 58);
    EXPECT_FLOAT_EQ(SliderGeometry::valueAt(58, r, 116), 1);
    EXPECT_EQ(SliderGeometry::valueAt(-40, r, 116), 0);
    EXPECT_EQ(SliderGeometry::valueAt(500, r, 116), 2);
}

// ---------------------------------------------------------------- pad

const PadGeometry::Axes kPercentAxes{{0, 1}, {0, 1}, std::nullopt};
const QSizeF kPadSize(150, 100);

TEST(PadGeometry, APressSetsTheValuesUnderItAndTheEdgesGiveTheBounds) {
    const PadGeometry::Axes axes{{-2, 2}, {10, 20}, std::nullopt};
    EXPECT_EQ(PadGeometry::valueAt({0, 30}, axes, kPadSize).first, -2.0f);
    EXPECT_EQ(PadGeometry::valueAt({30, 100}, axes, kPadSize).second, 20.0f);
    // Beyond the pad a drag keeps the edge values.
    const auto outside = PadGeometry::valueAt({-60, 400}, axes, kPadSize);
    EXPECT_EQ(outside.first, -2.0f);
    EXPECT_EQ(outside.second, 20.0f);
    const auto far = PadGeometry::valueAt({900, -9}, axes, kPadSize);
    EXPECT_EQ(far.first, 2.0f);
    EXPECT_EQ(far.second, 10.0f);
}

TEST(PadGeometry, EachAxisSnapsToItsCentreLineWithinFivePointsOnItsOwn) {
    const PadGeometry::Axes axes{{0, 1}, {0, 1}, std::make_pair(0.5f, 0.13f)};
    const QPointF c = PadGeometry::centrePoint(axes, kPadSize);
    EXPECT_DOUBLE_EQ(c.x(), 75);
    EXPECT_NEAR(c.y(), 13, 1e-5);
    const auto snapped = PadGeometry::valueAt({c.x() + 4.9, 60}, axes, kPadSize);
    EXPECT_FLOAT_EQ(snapped.first, 0.5f);
    EXPECT_FLOAT_EQ(snapped.second, 0.6f);  // the other axis stays free
    const auto free = PadGeometry::valueAt({c.x() + 5, 60}, axes, kPadSize);
    EXPECT_FLOAT_EQ(free.first, 80.0f / 150);
    // Dragging along near the horizontal line: x follows, y stays.
    for (double x : {20.0, 40.0, 110.0}) {
        const auto v = PadGeometry::valueAt({x, c.y() - 3}, axes, kPadSize);
        EXPECT_FLOAT_EQ(v.first, float(x / 150));
        EXPECT_FLOAT_EQ(v.second, 0.13f);
    }
}

TEST(PadGeometry, WithoutACentreAPadOverMinusOneToOneSnapsToZeroZero) {
    const PadGeometry::Axes axes{{-1, 1}, {-1, 1}, std::nullopt};
    const auto v = PadGeometry::valueAt({77, 48}, axes, kPadSize);
    EXPECT_EQ(v.first, 0.0f);
    EXPECT_EQ(v.second, 0.0f);
}

TEST(PadGeometry, TheDotKeepsSevenPointsInsideAndTheValueTextReadsWholePercent) {
    EXPECT_EQ(PadGeometry::dot(0.5f, 0.5f, kPercentAxes, kPadSize), QPointF(75, 50));
    EXPECT_EQ(PadGeometry::dot(0, 1, kPercentAxes, kPadSize), QPointF(7, 93));
    EXPECT_EQ(PadGeometry::dot(-5, 9, kPercentAxes, kPadSize), QPointF(7, 93));
    EXPECT_EQ(PadGeometry::accessibleValue(0.5f, 0.5f, kPercentAxes), "50% across, 50% down");
    EXPECT_EQ(PadGeometry::accessibleValue(0, 0, kPercentAxes), "0% across, 0% down");
    EXPECT_EQ(PadGeometry::accessibleValue(0.125f, 0.13f, kPercentAxes), "13% across, 13% down");
}

TEST(PadGeometry, ThePadKeepsItsAspectWithin150By112AndItsRow) {
    EXPECT_EQ(PadGeometry::fit(16.0 / 9, 400), QSizeF(150, 150 * 9.0 / 16));
    EXPECT_EQ(PadGeometry::fit(9.0 / 16, 400), QSizeF(112 * 9.0 / 16, 112));
    EXPECT_EQ(PadGeometry::fit(1, 90), QSizeF(90, 90));
}

// ---------------------------------------------------------------- ball

const BallGeometry::Disc kBallDisc = BallGeometry::disc(QSizeF(112, 112));

// Every point of every run lies on the circle of radius r about the centre.
bool onBallOutline(const BallGeometry::Runs& runs) {
    for (const auto& run : runs) {
        for (const QPointF& p : run) {
            if (std::fabs(std::hypot(p.x() - 56, p.y() - 56) - kBallDisc.radius) > 1e-6) return false;
        }
    }
    return true;
}

TEST(BallGeometry, FacingTheViewerTheDotIsInTheMiddleAndTheCirclesCross) {
    EXPECT_DOUBLE_EQ(kBallDisc.radius, 55);
    const auto d = BallGeometry::dot(0, 0, kBallDisc);
    EXPECT_EQ(d.centre, QPointF(56, 56));
    EXPECT_EQ(d.opacity, 1);
    const auto m = BallGeometry::meridian(0, 0, kBallDisc);
    ASSERT_EQ(m.size(), 1u);
    EXPECT_EQ(m[0].size(), 46u);
    for (const QPointF& p : m[0]) EXPECT_NEAR(p.x(), 56, 1e-9);
    const auto e = BallGeometry::equator(0, 0, kBallDisc);
    for (const auto& run : e) {
        for (const QPointF& p : run) EXPECT_NEAR(p.y(), 56, 1e-9);
    }
}

TEST(BallGeometry, TurnedAQuarterTheDotIsOnTheRightEdgeAndTheMeridianIsTheRightHalfOfTheOutline) {
    const auto d = BallGeometry::dot(90, 0, kBallDisc);
    EXPECT_NEAR(d.centre.x(), 56 + 55, 1e-9);
    EXPECT_NEAR(d.centre.y(), 56, 1e-9);
    EXPECT_EQ(d.opacity, 1);
    const auto m = BallGeometry::meridian(90, 0, kBallDisc);
    ASSERT_EQ(m.size(), 1u);
    EXPECT_EQ(m[0].size(), 46u);
    EXPECT_TRUE(onBallOutline(m));
    for (const QPointF& p : m[0]) EXPECT_GE(p.x(), 56 - 1e-9);
    EXPECT_NEAR(m[0].front().y(), 56 + 55, 1e-9);  // from the bottom pole
    EXPECT_NEAR(m[0].back().y(), 56 - 55, 1e-9);   // to the top one
    // The equator: its front half, from the left edge through the middle to
    // the right one (the far end at t = 180 is a lone front point).
    const auto e = BallGeometry::equator(90, 0, kBallDisc);
    ASSERT_FALSE(e.empty());
    EXPECT_EQ(e[0].size(), 46u);
    EXPECT_NEAR(e[0].front().x(), 56 - 55, 1e-9);
    EXPECT_NEAR(e[0].back().x(), 56 + 55, 1e-9);
    for (const auto& run : e) {
        for (const QPointF& p : run) EXPECT_NEAR(p.y(), 56, 1e-9);
    }
}

TEST(BallGeometry, TurnedHalfWayTheDotIsInTheMiddleFadedAndBackPointsBreakTheCurves) {
    const auto d = BallGeometry::dot(180, 0, kBallDisc);
    EXPECT_NEAR(d.centre.x(), 56, 1e-9);
    EXPECT_NEAR(d.centre.y(), 56, 1e-9);
    EXPECT_EQ(d.opacity, 0.35);
    // The meridian lies on the back but for its two poles: lone points, no line.
    for (const auto& run : BallGeometry::meridian(180, 0, kBallDisc)) EXPECT_EQ(run.size(), 1u);
    // Turned away and tilted, the equator's front part runs through its own
    // ends (t = -180 and 180), so the back breaks it into two runs.
    const auto e = BallGeometry::equator(150, 20, kBallDisc);
    ASSERT_EQ(e.size(), 2u);
    // The first run starts where the second ends: t = -180 and 180 are one direction.
    EXPECT_NEAR(QLineF(e[0].front(), e[1].back()).length(), 0, 1e-9);
    EXPECT_LT(e[0].size() + e[1].size(), 91u);
}

TEST(BallGeometry, ADragAcrossTheDiameterSweepsTheRangeATenthWithOption) {
    const ValueRange yaw{-180, 180}, pitch{-90, 90};
    const double r = 55;
    auto moved = BallGeometry::dragged({-180, 0}, yaw, pitch, {110, 0}, r, false);
    EXPECT_FLOAT_EQ(moved.first, 180);
    EXPECT_EQ(BallGeometry::dragged({-180, 0}, yaw, pitch, {300, 0}, r, false).first, 180.0f);
    moved = BallGeometry::dragged({-180, 0}, yaw, pitch, {110, 0}, r, true);
    EXPECT_FLOAT_EQ(moved.first, -144);
    // Dragging up raises the pitch.
    moved = BallGeometry::dragged({0, 0}, yaw, pitch, {0, -55}, r, false);
    EXPECT_FLOAT_EQ(moved.second, 90);
    EXPECT_EQ(BallGeometry::accessibleValue(90, 0), "Turned 90 degrees, tilted 0 degrees");
    EXPECT_EQ(BallGeometry::accessibleValue(-12.5f, 44.4f), "Turned -13 degrees, tilted 44 degrees");
}

// ---------------------------------------------------------------- dial

const QSizeF kDialSize(64, 64);
const ValueRange kHalfTurns{-180, 180};

// The point `degrees` clockwise from straight up, 20 points from the centre.
QPointF dialPointTowards(double degrees) {
    const double phi = (degrees - 90) * std::numbers::pi / 180;
    return {32 + 20 * std::cos(phi), 32 + 20 * std::sin(phi)};
}

TEST(DialGeometry, UpIsZeroAndTheAngleGrowsClockwiseIntoMinus180To180) {
    EXPECT_EQ(DialGeometry::angleAt({32, 2}, kDialSize, kHalfTurns), 0.0f);
    EXPECT_EQ(DialGeometry::angleAt({60, 32}, kDialSize, kHalfTurns), 90.0f);
    EXPECT_EQ(DialGeometry::angleAt({32, 60}, kDialSize, kHalfTurns), 180.0f);
    EXPECT_EQ(DialGeometry::angleAt({3, 32}, kDialSize, kHalfTurns), -90.0f);
    EXPECT_NEAR(DialGeometry::angleAt(dialPointTowards(-60), kDialSize, kHalfTurns), -60, 1e-4);
}

TEST(DialGeometry, ItSnapsToTheStraightAnglesWithinFourDegrees) {
    EXPECT_EQ(DialGeometry::angleAt(dialPointTowards(42), kDialSize, kHalfTurns), 45.0f);
    EXPECT_NEAR(DialGeometry::angleAt(dialPointTowards(41), kDialSize, kHalfTurns), 41, 1e-4);
    EXPECT_NEAR(DialGeometry::angleAt(dialPointTowards(-131), kDialSize, kHalfTurns), -131, 1e-4);
    EXPECT_EQ(DialGeometry::angleAt(dialPointTowards(182), kDialSize, kHalfTurns), -180.0f);
    EXPECT_EQ(DialGeometry::angleAt(dialPointTowards(178), kDialSize, kHalfTurns), 180.0f);
    // A press on the centre: atan2(0, 0) is 0, so the needle points right.
    EXPECT_EQ(DialGeometry::angleAt({32, 32}, kDialSize, kHalfTurns), 90.0f);
}

TEST(DialGeometry, TheRangeClampsWhatThePointerAndTheResetSet) {
    const ValueRange fullTurn{0, 360};
    for (double a : {-170.0, -120.0, -90.0, -30.0, -5.0}) {
        EXPECT_EQ(DialGeometry::angleAt(dialPointTowards(a), kDialSize, fullTurn), 0.0f) << a;
    }
    EXPECT_EQ(DialGeometry::resetValue({15, 90}), 15.0f);
    EXPECT_EQ(DialGeometry::resetValue(kHalfTurns), 0.0f);
    EXPECT_EQ(DialGeometry::readout(-90), "-90\u00b0");
    EXPECT_EQ(DialGeometry::accessibleValue(44.5f), "45 degrees");
    const QPointF knob = DialGeometry::needleEnd(90, kDialSize);
    EXPECT_NEAR(knob.x(), 32 + 23, 1e-9);
    EXPECT_NEAR(knob.y(), 32, 1e-9);
}

// ---------------------------------------------------------------- lists, colours

TEST(EngineChoices, ListEveryStudioAndPatternInTheInterfacesOrder) {
    const auto studios = EngineChoices::studios();
    ASSERT_EQ(studios.size(), 6u);
    EXPECT_EQ(studios.front(), ostrel::Studio::soft);
    EXPECT_EQ(studios.back(), ostrel::Studio::halo);
    const auto patterns = EngineChoices::backgroundPatterns();
    ASSERT_EQ(patterns.size(), 7u);
    EXPECT_EQ(patterns.front(), ostrel::BackgroundPattern::none);
    EXPECT_EQ(patterns.back(), ostrel::BackgroundPattern::waves);
    for (size_t i = 0; i < patterns.size(); ++i) EXPECT_EQ(ostrel::caseIndex(patterns[i]), i);
}

TEST(GizmoColor, ColoursOnlyTheExactAxisLetters) {
    EXPECT_EQ(GizmoColor::forLetter("X"), GizmoColor::x);
    EXPECT_EQ(GizmoColor::forLetter("Z"), (KitRgb{0.16, 0.50, 1.00}));
    EXPECT_EQ(GizmoColor::forLetter("x"), std::nullopt);
    EXPECT_EQ(GizmoColor::forLetter("XY"), std::nullopt);
}

}  // namespace
}  // namespace nimbalo
