// Close-ups of the recorded screen: the square-to-quadrilateral map, which
// samples frame only part of the screen, empty close-ups and their issue,
// and the detail measures of a picture.
#include <gtest/gtest.h>

#include <QColor>
#include <QPainter>

#include "OstrelKit/analysis/CloseUps.h"

using namespace ostrel;

namespace {

// A screen outline of a rectangle in frame units, corners clockwise from the top left.
std::vector<Point> screenRect(double x0, double y0, double x1, double y1) {
    return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
}

DeviceSample sampleWithScreen(double time, std::vector<Point> screen) {
    return DeviceSample(time, std::move(screen), {});
}

QImage flatPicture(int w = 48, int h = 48) {
    QImage img(w, h, QImage::Format_RGBA8888);
    img.fill(QColor(128, 128, 128));
    return img;
}

// Black and white columns `width` pixels wide.
QImage stripes(int w = 48, int h = 48, int width = 4) {
    QImage img = flatPicture(w, h);
    QPainter p(&img);
    for (int x = 0; x < w; x += 2 * width) p.fillRect(x, 0, width, h, Qt::black);
    for (int x = width; x < w; x += 2 * width) p.fillRect(x, 0, width, h, Qt::white);
    return img;
}

// Flat grey with a striped square in the top-left corner.
QImage stripedCorner() {
    QImage img = flatPicture(480, 300);
    QPainter p(&img);
    p.drawImage(0, 0, stripes(40, 40, 2));
    return img;
}

std::vector<Review::CloseUpView> viewsAt(std::vector<double> times) {
    std::vector<Review::CloseUpView> out;
    for (double t : times) out.push_back({t, {0.25, 0.25, 0.5, 0.5}});
    return out;
}

}  // namespace

TEST(CloseUps, SquareToQuadBranches) {
    // A parallelogram: the affine map.
    auto m = SquareToQuad::make({{0, 0}, {2, 0}, {3, 1}, {1, 1}});
    ASSERT_TRUE(m);
    EXPECT_EQ(m->g, 0);
    EXPECT_EQ(m->h, 0);
    EXPECT_EQ(m->map(1, 1), (Point{3, 1}));
    EXPECT_EQ(m->map(0.5, 0.5), (Point{1.5, 0.5}));

    // A trapezoid: projective, corners land in order.
    const std::vector<Point> trapezoid{{0, 0}, {1, 0}, {0.8, 1}, {0.2, 1}};
    m = SquareToQuad::make(trapezoid);
    ASSERT_TRUE(m);
    EXPECT_FALSE(m->g == 0 && m->h == 0);
    const Point unit[] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (size_t i = 0; i < 4; ++i) {
        const Point p = m->map(unit[i].x, unit[i].y);
        EXPECT_NEAR(p.x, trapezoid[i].x, 1e-12) << i;
        EXPECT_NEAR(p.y, trapezoid[i].y, 1e-12) << i;
    }

    // Corners on one line, or the wrong number of them: no map.
    EXPECT_FALSE(SquareToQuad::make({{0, 0}, {1, 0}, {2, 0}, {3, 0}}));
    EXPECT_FALSE(SquareToQuad::make({{0, 0}, {1, 0}, {1, 1}}));
    EXPECT_FALSE(SquareToQuad::make({{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0.5}}));
}

TEST(CloseUps, CloseUpsShowPartOfTheScreen) {
    const std::vector<DeviceSample> samples{
        sampleWithScreen(0, screenRect(0.2, 0.1, 0.8, 0.9)),        // all of it: a wide shot
        sampleWithScreen(1, screenRect(-0.5, -0.5, 1.5, 1.5)),      // 64 of 256 points: its middle
        sampleWithScreen(2, screenRect(-0.01, -1.0 / 3, 1.01, 1)),  // 192 points: not a close-up
        sampleWithScreen(3, screenRect(-3, -3, 1, 1)),              // 16 points: the bottom right
        sampleWithScreen(4, screenRect(-4, -3, 1, 1)),              // 12 points: too little
        sampleWithScreen(5, {{0, 0}, {1, 0}, {1, 1}}),              // not four corners
    };
    const auto views = Review::closeUpViews(samples);
    ASSERT_EQ(views.size(), 2u);
    EXPECT_EQ(views[0], (Review::CloseUpView{1, {0.25, 0.25, 0.5, 0.5}}));
    EXPECT_EQ(views[1], (Review::CloseUpView{3, {0.75, 0.75, 0.25, 0.25}}));
    // Points behind the eye count as outside, though they would map into the
    // frame: of this screen only its far half (u > 0.5) is, and it is behind.
    const std::vector<Point> behind{{-0.5, -0.5}, {0.5, 0.5}, {0.5, -0.5}, {-0.5, 0.5}};
    const auto m = SquareToQuad::make(behind);
    ASSERT_TRUE(m);
    EXPECT_LT(m->denominator(0.9, 0.2), 0);
    const Point p = m->map(0.9, 0.2);
    EXPECT_TRUE(p.x >= 0 && p.x <= 1 && p.y >= 0 && p.y <= 1);
    EXPECT_TRUE(Review::closeUpViews({sampleWithScreen(0, behind)}).empty());
}

TEST(CloseUps, DetailOfAPicture) {
    EXPECT_EQ(Review::detail(flatPicture(), {0, 0, 1, 1}), 0);
    EXPECT_GT(Review::detail(stripes(), {0, 0, 1, 1}), 0);
    EXPECT_EQ(Review::detail(stripes(), {0, 0, 1, 1}), 1.0);
    // Only the striped corner holds detail.
    const QImage corner = stripedCorner();
    EXPECT_GT(Review::detail(corner, {0, 0, 0.08, 0.13}), 0.9);
    EXPECT_EQ(Review::detail(corner, {0.5, 0.5, 0.4, 0.4}), 0);
    // A picture that cannot be read never counts as empty.
    EXPECT_EQ(Review::detail(QImage(), {0, 0, 1, 1}), 1.0);
}

TEST(CloseUps, DetailMaps) {
    const auto map = Review::DetailMap::make(stripedCorner());
    ASSERT_TRUE(map);
    EXPECT_EQ(map->busy.size(), 1440u);
    EXPECT_TRUE(map->matches(*map));
    const auto plain = Review::DetailMap::make(flatPicture());
    ASSERT_TRUE(plain);
    EXPECT_EQ(std::count(plain->busy.begin(), plain->busy.end(), true), 0);
    const auto busy = Review::DetailMap::make(stripes());
    ASSERT_TRUE(busy);
    EXPECT_FALSE(busy->matches(*plain));
    EXPECT_FALSE(Review::DetailMap{}.matches(Review::DetailMap{}));
    Review::DetailMap shorter = *plain;
    shorter.busy.pop_back();
    EXPECT_FALSE(plain->matches(shorter));
    EXPECT_FALSE(Review::DetailMap::make(QImage()));

    // A size of 0 searches 2 x 2 cells; the striped corner is the fullest.
    auto window = map->fullest({0, 0}, {0, 0});
    ASSERT_TRUE(window);
    EXPECT_EQ(window->rect, (Rect{0, 0, 2.0 / 48, 2.0 / 30}));
    EXPECT_EQ(window->share, 1.0);
    // Larger than the picture: the one full-size window.
    window = map->fullest({3, 3}, {0.5, 0.5});
    ASSERT_TRUE(window);
    EXPECT_EQ(window->rect, (Rect{0, 0, 1, 1}));
    EXPECT_LT(window->share, 0.1);
    // Detail outweighs distance; among equal windows the nearest wins.
    window = map->fullest({0.1, 0.1}, {1, 1});
    ASSERT_TRUE(window);
    EXPECT_EQ(window->rect.x, 0);
    window = plain->fullest({0.1, 0.1}, {1, 1});
    ASSERT_TRUE(window);
    EXPECT_NEAR(window->rect.x, 43.0 / 48, 1e-12);
    EXPECT_NEAR(window->rect.y, 27.0 / 30, 1e-12);
    EXPECT_NEAR(window->rect.width, 5.0 / 48, 1e-12);
    EXPECT_NEAR(window->rect.height, 3.0 / 30, 1e-12);
    EXPECT_EQ(window->share, 0);
    EXPECT_FALSE(Review::DetailMap{}.fullest({0.1, 0.1}, {0, 0}));
}

TEST(CloseUps, EmptyCloseUpsInRuns) {
    const QImage empty = flatPicture();
    const std::vector<CameraShot> noShots;
    // Two empty views 0.25 s apart: one issue of 0.5 s.
    auto issues = Review::emptyCloseUps(viewsAt({2.0, 2.25}), {empty, empty}, {}, noShots, OutputAspect::portrait, {});
    ASSERT_EQ(issues.size(), 1u);
    EXPECT_EQ(issues[0].kind, ReviewIssue::Kind::closeUpEmpty);
    EXPECT_EQ(issues[0].start, 2.0);
    EXPECT_EQ(issues[0].end, 2.5);
    EXPECT_EQ(issues[0].aspect, OutputAspect::portrait);
    EXPECT_FALSE(issues[0].target);
    EXPECT_EQ(issues[0].message,
              "The close-up from 2.0 s to 2.5 s shows an empty part of the screen. Frame something with content, "
              "start the shot when it's there, or go wide.");

    // One view alone lasts 0.25 s: too short. Views 0.3 s apart start a new run.
    EXPECT_TRUE(Review::emptyCloseUps(viewsAt({2.0}), {empty}, {}, noShots, OutputAspect::portrait, {}).empty());
    issues = Review::emptyCloseUps(viewsAt({1.0, 1.3, 1.55}), {empty, empty, empty}, {}, noShots,
                                   OutputAspect::portrait, {});
    ASSERT_EQ(issues.size(), 1u);
    EXPECT_EQ(issues[0].start, 1.3);

    // A view with detail is not empty; one without a picture is left out.
    issues = Review::emptyCloseUps(viewsAt({2.0, 2.25}), {empty, stripes()}, {}, noShots, OutputAspect::portrait, {});
    EXPECT_TRUE(issues.empty());
    issues = Review::emptyCloseUps(viewsAt({2.0, 2.25, 2.5}), {empty, empty, QImage()}, {}, noShots,
                                   OutputAspect::portrait, {});
    ASSERT_EQ(issues.size(), 1u);
    EXPECT_EQ(issues[0].end, 2.5);
    EXPECT_TRUE(Review::emptyCloseUps(viewsAt({2.0, 2.25, 2.5}), {empty, QImage(), empty}, {}, noShots,
                                      OutputAspect::portrait, {})
                    .empty());
    // More views than pictures: the pairs decide.
    EXPECT_EQ(Review::emptyCloseUps(viewsAt({2.0, 2.25, 2.5}), {empty, empty}, {}, noShots, OutputAspect::portrait, {})[0].end,
              2.5);
}

TEST(CloseUps, EmptyCloseUpsExplainedByTapsOrThePointer) {
    const QImage empty = flatPicture();
    const auto views = viewsAt({2.0, 2.25});
    const std::vector<QImage> frames{empty, empty};
    const auto count = [&](std::vector<double> taps, const Review::PointerAt& pointer) {
        return Review::emptyCloseUps(views, frames, taps, {}, OutputAspect::landscape, pointer).size();
    };
    // Without a pointer a tap from 1.7 to 2.8 s (exclusive) explains the run.
    EXPECT_EQ(count({2.79}, {}), 0u);
    EXPECT_EQ(count({1.71}, {}), 0u);
    EXPECT_EQ(count({2.8}, {}), 1u);
    EXPECT_EQ(count({1.7}, {}), 1u);
    // With one, the window is 1.95 ... 2.45 s.
    const Review::PointerAt outside = [](double) { return std::optional<Point>(Point{0.05, 0.05}); };
    EXPECT_EQ(count({2.44}, outside), 0u);
    EXPECT_EQ(count({2.46}, outside), 1u);
    EXPECT_EQ(count({1.9}, outside), 1u);
    // A view that holds the pointer is never empty.
    const Review::PointerAt inside = [](double) { return std::optional<Point>(Point{0.5, 0.5}); };
    EXPECT_EQ(count({}, inside), 0u);
    const Review::PointerAt unknown = [](double) { return std::optional<Point>(); };
    EXPECT_EQ(count({}, unknown), 1u);
}

TEST(CloseUps, EmptyCloseUpsNameTheCameraShot) {
    const QImage empty = flatPicture();
    CameraShot device = CameraShot::make(CameraMoveKind::orbit, 1, 3);
    device.target = ShotTarget::device;
    const CameraShot before = CameraShot::make(CameraMoveKind::zoomToArea, 0, 1.9);
    const CameraShot zoom = CameraShot::make(CameraMoveKind::zoomToArea, 2.4, 2);
    auto issues = Review::emptyCloseUps(viewsAt({2.0, 2.25}), {empty, empty}, {}, {device, before, zoom},
                                        OutputAspect::landscape, {});
    ASSERT_EQ(issues.size(), 1u);
    EXPECT_EQ(issues[0].target, (ReviewIssue::Target{ReviewIssue::Target::Kind::shot, zoom.id}));
    // Only a device move about it: no target.
    issues = Review::emptyCloseUps(viewsAt({2.0, 2.25}), {empty, empty}, {}, {device}, OutputAspect::landscape, {});
    ASSERT_EQ(issues.size(), 1u);
    EXPECT_FALSE(issues[0].target);
}
