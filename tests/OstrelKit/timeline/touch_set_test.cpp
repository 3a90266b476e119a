// Touch sets, taps, drags and the pointer path of a window recording.
#include <gtest/gtest.h>

#include <cmath>

#include "OstrelKit/timeline/TouchSet.h"

using namespace ostrel;

TEST(TouchSet, TapsPointerOnlySetsAndEquality) {
    TouchTrack tap = TouchSet::tap(2, 0.5f, 0.5f);
    ASSERT_EQ(tap.points.size(), 2u);
    EXPECT_EQ(beginTime(tap), 2);
    EXPECT_EQ(endTime(tap), double(float(2.1)));
    EXPECT_EQ(tap.points[0].x, tap.points[1].x);
    EXPECT_FALSE(isDrag(tap));
    EXPECT_EQ(beginTime(TouchTrack{}), 0);
    EXPECT_EQ(endTime(TouchTrack{}), 0);

    PointerPath pointer{tap, 0.02f, PointerPath::defaultScale};
    TouchSet only = TouchSet::pointerOnly(pointer);
    EXPECT_TRUE(only.isEmpty());
    EXPECT_EQ(only.pointer, pointer);
    EXPECT_EQ(only.source, TouchSource::none);
    EXPECT_EQ(only.indicatorRadius, 0);
    EXPECT_TRUE(TouchSet().isEmpty());

    TouchSet a;
    a.tracks = {tap};
    EXPECT_FALSE(a.isEmpty());
    TouchSet b = a;
    b.tracks[0].points[1].y = 0.51f;
    EXPECT_NE(a, b);
    b = a;
    b.indicatorRadius = 0.01f;
    EXPECT_NE(a, b);
}

TEST(TouchSet, DragsMoveMoreThanAThreshold) {
    struct Case {
        float dx, dy;
        bool drag;
    };
    const Case cases[] = {{0.03f, 0, false}, {0.031f, 0, true}, {0, -0.031f, true}, {0.02f, 0.02f, false},
                          {0.025f, 0.025f, true}};
    for (const auto& c : cases) {
        TouchTrack t{{{0, 0.5f, 0.5f}, {0.1f, 0.5f + c.dx, 0.5f + c.dy}, {0.2f, 0.5f, 0.5f}}};
        EXPECT_EQ(isDrag(t), c.drag) << c.dx << " " << c.dy;
    }
    EXPECT_FALSE(isDrag(TouchTrack{{{0, 0, 0}}}));
}

TEST(TouchSet, PointerPathPositionsHeightsAndRemapping) {
    PointerPath p{TouchTrack{{{1, 0.1f, 0.2f}, {2, 0.3f, 0.4f}}}, 0.02f, PointerPath::defaultScale};
    struct Case {
        double t;
        std::optional<float> x;
    };
    for (const Case& c : {Case{0.5, std::nullopt}, Case{1.0, 0.1f}, Case{1.9, 0.1f}, Case{2.0, 0.3f}, Case{10, 0.3f}}) {
        auto at = p.position(c.t);
        EXPECT_EQ(at ? std::optional(at->x) : std::nullopt, c.x) << c.t;
    }
    EXPECT_FLOAT_EQ(p.drawnHeight(), 0.03f);
    for (float scale : {0.0f, -1.0f, std::nanf("")}) {
        PointerPath q = p;
        q.scale = scale;
        EXPECT_EQ(q.drawnHeight(), 0) << scale;
    }
    EXPECT_EQ((PointerPath{{}, 0.02f, 1.5f}.drawnHeight()), 0);

    EXPECT_EQ(p.remapped([](double t) { return std::optional(t); }), p);
    EXPECT_EQ(p.remapped([](double) { return std::optional<double>(); }), std::nullopt);
    auto shifted = p.remapped([](double t) { return t < 1.5 ? std::nullopt : std::optional(t - 1); });
    ASSERT_TRUE(shifted);
    EXPECT_EQ(shifted->path.points.size(), 1u);
    EXPECT_EQ(shifted->path.points[0].t, 1);
    EXPECT_EQ(shifted->path.points[0].x, 0.3f);
    EXPECT_EQ(shifted->height, p.height);
}
