#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/keyfont/Outline.h"

namespace keyfont_outline_test {

using engine::keyfont::Filled;
using engine::keyfont::Outline;
using engine::keyfont::Point;
using engine::keyfont::tessellate;

namespace {

// Signed area of triangle t (positive when counter-clockwise).
double area(const Filled& f, size_t t) {
    const Point& a = f.vertices[f.indices[3 * t]];
    const Point& b = f.vertices[f.indices[3 * t + 1]];
    const Point& c = f.vertices[f.indices[3 * t + 2]];
    return 0.5 * ((double(b[0]) - a[0]) * (double(c[1]) - a[1]) - (double(b[1]) - a[1]) * (double(c[0]) - a[0]));
}

// Total area, checking every triangle turns counter-clockwise.
double total_area(const Filled& f) {
    EXPECT_EQ(f.indices.size() % 3, 0u);
    double sum = 0;
    for (size_t t = 0; t < f.indices.size() / 3; ++t) {
        for (int k = 0; k < 3; ++k) EXPECT_LT(f.indices[3 * t + k], f.vertices.size());
        const double a = area(f, t);
        EXPECT_GE(a, 0.0);
        sum += a;
    }
    return sum;
}

void square(Outline& o, double x0, double y0, double x1, double y1, bool ccw) {
    o.move_to(x0, y0);
    if (ccw) {
        o.line_to(x1, y0), o.line_to(x1, y1), o.line_to(x0, y1);
    } else {
        o.line_to(x0, y1), o.line_to(x1, y1), o.line_to(x1, y0);
    }
    o.line_to(x0, y0);
    o.close();
}

double distance_to_polyline(Point p, const std::vector<Point>& poly) {
    double best = INFINITY;
    for (size_t i = 0; i + 1 < poly.size(); ++i) {
        const double ax = poly[i][0], ay = poly[i][1], bx = poly[i + 1][0], by = poly[i + 1][1];
        const double dx = bx - ax, dy = by - ay, len2 = dx * dx + dy * dy;
        double t = len2 > 0 ? ((p[0] - ax) * dx + (p[1] - ay) * dy) / len2 : 0.0;
        t = std::fmin(1.0, std::fmax(0.0, t));
        best = std::fmin(best, std::hypot(p[0] - (ax + t * dx), p[1] - (ay + t * dy)));
    }
    return best;
}

}  // namespace

TEST(Outline, PointsGoThroughScaleAndPen) {
    Outline o;
    o.scale = 0.5f;
    o.pen = 2.0f;
    o.move_to(2, 4);
    o.line_to(6, -2);
    ASSERT_EQ(o.contours.size(), 1u);
    EXPECT_EQ(o.contours[0][0], (Point{3.0f, 2.0f}));
    EXPECT_EQ(o.contours[0][1], (Point{5.0f, -1.0f}));
    EXPECT_TRUE(o.open);
}

TEST(Outline, SubPathsEndClosed) {
    Outline o;
    o.move_to(0, 0), o.line_to(1, 0), o.line_to(0, 1), o.line_to(0, 0);
    o.move_to(5, 5);  // ends the first sub-path
    o.line_to(6, 5);
    o.close();
    EXPECT_FALSE(o.open);
    ASSERT_EQ(o.contours.size(), 2u);
    EXPECT_EQ(o.contours[0].size(), 3u);  // the repeated start point is dropped
    EXPECT_EQ(o.contours[1].size(), 2u);
    o.close();  // closing twice changes nothing
    EXPECT_EQ(o.contours.size(), 2u);
}

TEST(Outline, CurvesFlattenWithinTolerance) {
    Outline o;
    o.move_to(0, 0);
    o.quad_to(2, 4, 4, 0);
    o.curve_to(5, -3, 7, 3, 8, 0);
    const std::vector<Point>& c = o.contours[0];
    EXPECT_EQ(c.back(), (Point{8.0f, 0.0f}));
    for (int i = 0; i <= 200; ++i) {
        const double t = i / 200.0, s = 1 - t;
        const Point q{float(2 * s * t * 2 + t * t * 4), float(2 * s * t * 4)};
        const Point k{float(s * s * s * 4 + 3 * s * s * t * 5 + 3 * s * t * t * 7 + t * t * t * 8),
                      float(3 * s * s * t * -3 + 3 * s * t * t * 3)};
        EXPECT_LE(distance_to_polyline(q, c), 0.0101);
        EXPECT_LE(distance_to_polyline(k, c), 0.0101);
    }
    // Tolerance is in output units: a tiny curve needs few pieces.
    Outline small;
    small.scale = 0.001f;
    small.move_to(0, 0);
    small.quad_to(2, 4, 4, 0);
    EXPECT_EQ(small.contours[0].size(), 2u);
}

TEST(Tessellate, FillsWithTheNonZeroRule) {
    struct Case {
        const char* name;
        bool hole_ccw;
        double area;
    };
    // A 2x2 square with a 1x1 square inside: wound the other way it is a hole,
    // wound the same way the winding number is 2 and still filled.
    const Case cases[] = {{"hole", false, 3.0}, {"same winding", true, 4.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Outline o;
        o.pen = 7.0f;
        square(o, 0, 0, 2, 2, true);
        square(o, 0.5, 0.5, 1.5, 1.5, c.hole_ccw);
        std::optional<Filled> f = tessellate(o);
        ASSERT_TRUE(f);
        EXPECT_NEAR(total_area(*f), c.area, 1e-6);
        EXPECT_EQ(f->width, 7.0f);
    }
}

TEST(Tessellate, ClockwiseAndSelfIntersectingContours) {
    Outline cw;
    square(cw, 0, 0, 1, 1, false);
    std::optional<Filled> f = tessellate(cw);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->indices.size(), 6u);
    EXPECT_NEAR(total_area(*f), 1.0, 1e-6);  // turned to face +z

    // A bow tie: the crossing becomes a new vertex.
    Outline bow;
    bow.move_to(0, 0), bow.line_to(2, 2), bow.line_to(2, 0), bow.line_to(0, 2), bow.close();
    f = tessellate(bow);
    ASSERT_TRUE(f);
    EXPECT_NEAR(total_area(*f), 2.0, 1e-6);
    EXPECT_EQ(f->vertices.size(), 5u);
}

TEST(Tessellate, EmptyDegenerateAndInvalidOutlines) {
    Outline empty;
    empty.pen = 1.5f;
    std::optional<Filled> f = tessellate(empty);
    ASSERT_TRUE(f);
    EXPECT_TRUE(f->indices.empty());
    EXPECT_EQ(f->width, 1.5f);

    Outline line;
    line.move_to(0, 0), line.line_to(1, 1), line.close();
    f = tessellate(line);
    ASSERT_TRUE(f);
    EXPECT_TRUE(f->indices.empty());

    Outline bad;
    square(bad, 0, 0, 1, 1, true);
    bad.move_to(0, 0), bad.line_to(std::numeric_limits<double>::quiet_NaN(), 1), bad.line_to(1, 1);
    EXPECT_FALSE(tessellate(bad));
}

}  // namespace keyfont_outline_test
