#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "NimbaloApp/posing/GizmoDrag.h"
#include "NimbaloApp/posing/GizmoGeometry.h"
#include "FakePosingPoints.h"

namespace nimbalo {
namespace {

// An upright device: the rings round (200, 200), roll ring radius 100.
GizmoGeometry upright() { return GizmoGeometry{QPointF(200, 200), QPointF(1, 0), QPointF(0, 1), 100}; }

QPointF onRoll(double degreesClockwise) {
    const double a = degreesClockwise * std::numbers::pi / 180;
    return QPointF(200 + 100 * std::cos(a), 200 + 100 * std::sin(a));
}

TEST(GizmoGeometry, FindsTheHandleUnderAPoint) {
    using H = GizmoHandle;
    const GizmoGeometry g = upright();
    const struct {
        QPointF at;
        std::optional<H> handle;
    } cases[] = {
        {{320, 200}, H::moveX},
        {{303, 203}, H::moveX},  // also within 8 of the roll ring: the arrow comes first
        {{200, 80}, H::moveY},
        {{203, 97}, H::moveY},
        {{210.9, 200}, H::move},  // within 11 of the centre, before the turn ring
        {{200, 300}, H::roll},
        {{284, 200}, H::turn},
        {{200, 284}, H::tilt},
        {{250, 250}, H::free},   // 8 or more from every ring, inside the roll ring
        {{200, 315}, std::nullopt},  // outside the roll ring, on no arrow
        {{200, 308.5}, std::nullopt},  // in the hit shape, 8.5 from the ring
    };
    for (const auto& c : cases) EXPECT_EQ(g.handle(c.at, {}), c.handle) << c.at.x() << "," << c.at.y();
    EXPECT_TRUE(g.hitShape().contains(QPointF(200, 308.5)));
    EXPECT_FALSE(g.hitShape().contains(QPointF(200, 315)));
    EXPECT_TRUE(g.hitShape().contains(g.acrossTip() + QPointF(11, 0)));  // the tip's circle
    EXPECT_TRUE(g.hitShape().contains(QPointF(200, 200 - 130) + QPointF(9, 0)));  // the up arrow's band
}

TEST(GizmoGeometry, RingsOpenWithTheAnglesItTurnsAbout) {
    const GizmoGeometry g = upright();
    const auto rings = g.rings(GizmoRuvi{90, 0, 45});
    ASSERT_EQ(rings.size(), 3u);
    EXPECT_EQ(rings[0].first, GizmoHandle::roll);
    EXPECT_EQ(rings[1].first, GizmoHandle::turn);
    EXPECT_EQ(rings[2].first, GizmoHandle::tilt);
    for (const auto& [h, points] : rings) {
        ASSERT_EQ(points.size(), 97u);
        EXPECT_NEAR(points.front().x(), points.back().x(), 1e-9);
    }
    // Pitch 90 opens the turn ring to a circle of 0.84 r; yaw 0 keeps the tilt ring at 0.22.
    EXPECT_NEAR(rings[1].second[24].y(), 200 + 84, 1e-9);
    EXPECT_NEAR(rings[2].second[0].x(), 200 + 0.22 * 84, 1e-9);
}

TEST(GizmoGeometry, ComesFromTheScreensCentreAndRightEdge) {
    EXPECT_EQ(GizmoGeometry::from(QPointF(0, 0), QPointF(40, 0))->radius, 46);
    EXPECT_EQ(GizmoGeometry::from(QPointF(0, 0), QPointF(300, 0))->radius, 160);
    EXPECT_FALSE(GizmoGeometry::from(QPointF(0, 0), QPointF(4, 0)));
    const auto turned = GizmoGeometry::from(QPointF(100, 100), QPointF(100, 200));  // right edge below
    EXPECT_NEAR(turned->down.x(), -1, 1e-12);
    EXPECT_NEAR(turned->radius, 95, 1e-12);

    fakes::FakePosingPoints points;
    points.main = fakes::FakePosingPoints::upright(QRectF(0.25, 0.25, 0.5, 0.5));
    const auto g = GizmoGeometry::from(points, std::nullopt, QSizeF(800, 400));
    ASSERT_TRUE(g);
    EXPECT_EQ(g->centre, QPointF(400, 200));
    EXPECT_EQ(g->radius, 160);  // 200 points to the right edge
    points.main.erase({1.0, 0.5});
    EXPECT_FALSE(GizmoGeometry::from(points, std::nullopt, QSizeF(800, 400)));
    EXPECT_FALSE(GizmoGeometry::from(points, ostrel::Uuid::random(), QSizeF(800, 400)));
}

struct Log {
    int began = 0, ended = 0;
    std::vector<GizmoRuvi> changes;
    std::vector<QPointF> moves;
    GizmoEdits edits() {
        return {[this] { ++began; }, [this](const GizmoRuvi& p) { changes.push_back(p); },
                [this](QPointF t) { moves.push_back(t); }, [this] { ++ended; }};
    }
};

TEST(GizmoDrag, RollsByTheAngleCarriedRoundTheCentreWithinAHalfTurn) {
    const GizmoGeometry g = upright();
    const struct {
        float from;
        double carried;  // degrees clockwise
        bool shift;
        float roll;
    } cases[] = {
        {0, 190, false, -170},
        {170, 20, false, 180},  // held at the limit, not wrapped
        {0, 20, false, 20},
        {0, 20, true, 15},
        {0, -37, false, -37},
    };
    for (const auto& c : cases) {
        Log log;
        GizmoDrag drag(log.edits());
        const GizmoRuvi start{7, 7, c.from};
        drag.change(onRoll(90), onRoll(90 + c.carried), start, g, c.shift);
        ASSERT_EQ(log.changes.size(), 1u) << c.carried;
        EXPECT_EQ(log.changes[0], (GizmoRuvi{7, 7, c.roll})) << c.carried;  // only roll snaps
        drag.end();
        EXPECT_EQ(log.began, 1);
        EXPECT_EQ(log.ended, 1);
    }
}

TEST(GizmoDrag, TurnsFromTheStartPoseOnAGridWithinTheLimits) {
    const GizmoGeometry g = upright();
    const double radian = 100;  // a drag of one radius is one radian
    const struct {
        QPointF from, to;
        GizmoRuvi start;
        bool shift;
        GizmoRuvi expected;
    } cases[] = {
        // Shift on the tilt ring snaps the yaw it keeps as well.
        {{200, 284}, {200, 264}, {0, 7, 3}, true, {15, 0, 3}},
        {{200, 284}, {200, 264}, {0, 7, 3}, false, {11.5f, 7, 3}},
        {{284, 200}, {284 + radian, 200}, {0, 0, 0}, false, {0, 57.5f, 0}},
        {{250, 250}, {250 + radian, 250 - radian}, {0, 0, 0}, false, {57.5f, 57.5f, 0}},
        {{200, 284}, {200, 284 - 4 * radian}, {10, 0, 0}, false, {90, 0, 0}},
        {{284, 200}, {284 + 4 * radian, 200}, {0, 10, 0}, false, {0, 180, 0}},
        {{284, 200}, {284 - 4 * radian, 200}, {0, 10, 0}, false, {0, -180, 0}},
        // Off the half-degree grid: the first change puts it on.
        {{284, 200}, {284.1, 200}, {0, 0.3f, 0}, false, {0, 0.5f, 0}},
    };
    for (const auto& c : cases) {
        Log log;
        GizmoDrag drag(log.edits());
        drag.change(c.from, c.to, c.start, g, c.shift);
        ASSERT_EQ(log.changes.size(), 1u) << c.to.x() << "," << c.to.y();
        EXPECT_EQ(log.changes[0], c.expected) << c.to.x() << "," << c.to.y();
    }
}

TEST(GizmoDrag, WorksFromTheGeometryAndPoseItStartedWith) {
    GizmoGeometry g = upright();
    Log log;
    GizmoDrag drag(log.edits());
    drag.change({284, 200}, {284, 200}, {}, g, false);  // on the grid, no move: no change
    EXPECT_EQ(log.began, 1);
    EXPECT_TRUE(log.changes.empty());
    drag.change({284, 200}, {284.2, 200}, {}, g, false);  // under a quarter degree
    EXPECT_TRUE(log.changes.empty());
    g.radius = 50;  // the preview moved the device meanwhile
    drag.change({284, 200}, {384, 200}, GizmoRuvi{0, 20, 0}, g, false);
    EXPECT_EQ(log.changes.back(), (GizmoRuvi{0, 57.5f, 0}));
    EXPECT_EQ(drag.heldHandle(), GizmoHandle::turn);
    drag.end();
    EXPECT_EQ(log.began, 1);
    EXPECT_EQ(log.ended, 1);
    EXPECT_FALSE(drag.heldHandle());
}

TEST(GizmoDrag, MovesAlongTheArrowsWithTheWholeTranslation) {
    const GizmoGeometry g = *GizmoGeometry::from(QPointF(200, 200), QPointF(200, 300));  // right edge below
    Log log;
    GizmoDrag drag(log.edits());
    drag.change(g.acrossTip(), g.acrossTip() + QPointF(5, 10), {}, g, false);
    drag.change(g.acrossTip(), g.acrossTip() + QPointF(6, 30), {}, g, false);
    ASSERT_EQ(log.moves.size(), 2u);
    EXPECT_NEAR(log.moves[1].x(), 0, 1e-9);
    EXPECT_NEAR(log.moves[1].y(), 30, 1e-9);
    EXPECT_TRUE(log.changes.empty());
    EXPECT_FALSE(drag.readout({}));  // no readout for a move
    drag.end();

    Log free;
    GizmoDrag centre(free.edits());
    centre.change(QPointF(200, 200), QPointF(207, 193), {}, g, false);
    EXPECT_EQ(free.moves.back(), QPointF(7, -7));
}

TEST(GizmoDrag, ADragOffEveryHandleCallsNothing) {
    const GizmoGeometry g = upright();
    Log log;
    GizmoDrag drag(log.edits());
    drag.change({200, 308.5}, {260, 340}, {}, g, false);
    drag.change({200, 308.5}, {200, 200}, {}, g, false);
    EXPECT_FALSE(drag.readout({}));
    drag.end();
    EXPECT_EQ(log.began + log.ended + int(log.changes.size() + log.moves.size()), 0);
}

TEST(GizmoDrag, StraightensTheRingUnderADoubleClick) {
    const GizmoGeometry g = upright();
    const struct {
        QPointF at;
        GizmoRuvi pose;
        std::optional<GizmoRuvi> expected;
    } cases[] = {
        {{284, 200}, {10, 0, 5}, std::nullopt},  // yaw already 0
        {{284, 200}, {10, 20, 5}, GizmoRuvi{10, 0, 5}},
        {{250, 250}, {10, 0, 5}, GizmoRuvi{0, 0, 5}},
        {{200, 300}, {10, 0, 5}, GizmoRuvi{10, 0, 0}},
        {{200, 200}, {10, 20, 5}, std::nullopt},  // the centre dot moves
        {{200, 315}, {10, 20, 5}, std::nullopt},
    };
    for (const auto& c : cases) {
        Log log;
        GizmoDrag drag(log.edits());
        drag.straighten(c.at, c.pose, g);
        EXPECT_EQ(log.began, c.expected ? 1 : 0);
        EXPECT_EQ(log.ended, c.expected ? 1 : 0);
        if (c.expected) {
            ASSERT_EQ(log.changes.size(), 1u);
            EXPECT_EQ(log.changes[0], *c.expected);
        } else {
            EXPECT_TRUE(log.changes.empty());
        }
    }
}

TEST(GizmoDrag, NamedActionsStepFiveDegreesEvenAtALimit) {
    const struct {
        GizmoAction action;
        GizmoRuvi expected;
    } cases[] = {
        {GizmoAction::tiltUp, {90, 178, -3}},
        {GizmoAction::tiltDown, {85, 178, -3}},
        {GizmoAction::turnRight, {90, 180, -3}},
        {GizmoAction::turnLeft, {90, 173, -3}},
        {GizmoAction::rollLeft, {90, 178, -8}},
        {GizmoAction::rollRight, {90, 178, 2}},
    };
    for (const auto& c : cases) {
        Log log;
        GizmoDrag drag(log.edits());
        drag.act(c.action, GizmoRuvi{90, 178, -3});
        EXPECT_EQ(log.began, 1);
        ASSERT_EQ(log.changes.size(), 1u);
        EXPECT_EQ(log.changes[0], c.expected) << GizmoDrag::actionName(c.action).toStdString();
        EXPECT_EQ(log.ended, 1);
    }
}

TEST(GizmoDrag, ReadsOutTheDraggedAngles) {
    EXPECT_EQ(GizmoDrag::deg(15), QStringLiteral("15\u00b0"));
    EXPECT_EQ(GizmoDrag::deg(-30), QStringLiteral("-30\u00b0"));
    EXPECT_EQ(GizmoDrag::deg(0), QStringLiteral("0\u00b0"));
    EXPECT_EQ(GizmoDrag::deg(12.5f), QStringLiteral("12.5\u00b0"));

    const GizmoGeometry g = upright();
    Log log;
    GizmoDrag drag(log.edits());
    EXPECT_FALSE(drag.readout({}));
    drag.hover({250, 250}, {}, g);
    EXPECT_EQ(drag.active(), GizmoHandle::free);
    EXPECT_FALSE(drag.readout({}));  // not while merely hovering
    drag.change({250, 250}, {250, 230}, {}, g, false);
    EXPECT_EQ(drag.readout(GizmoRuvi{12.5f, 0, 0}), QStringLiteral("Turn 0\u00b0 \u00b7 Tilt 12.5\u00b0"));
    EXPECT_EQ(GizmoDrag::readoutCentre(g), QPointF(200, 76));
    EXPECT_EQ(GizmoDrag::readoutCentre(GizmoGeometry{QPointF(200, 60), {1, 0}, {0, 1}, 46}), QPointF(200, 16));
}

TEST(GizmoDrag, HoverFollowsTheHandleUnderThePointer) {
    const GizmoGeometry g = upright();
    GizmoDrag drag({});
    EXPECT_TRUE(drag.hover({320, 200}, {}, g));
    EXPECT_FALSE(drag.hover({321, 200}, {}, g));  // the same handle sets nothing
    EXPECT_EQ(GizmoDrag::cursor(drag.hovered()), Qt::SizeHorCursor);
    EXPECT_TRUE(drag.hover({200, 308.5}, {}, g));
    EXPECT_EQ(GizmoDrag::cursor(drag.hovered()), Qt::ArrowCursor);
    EXPECT_EQ(GizmoDrag::help(GizmoHandle::tilt),
              QStringLiteral("Drag to tilt the device \u00b7 Shift snaps to 15\u00b0 \u00b7 double-click to straighten"));
}

}  // namespace
}  // namespace nimbalo
