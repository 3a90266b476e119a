// The drawn tile pictures: where each pattern's lines, dots and squares fall
// on a small canvas, and the blend modes over their ramp.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <set>

#include "NimbaloApp/inspector/scene/SceneArt.h"

namespace nimbalo {
namespace {

using P = ostrel::BackgroundPattern;

// The y of every horizontal stretch of a path (start and end at one height).
std::set<double> rowsOf(const QPainterPath& path) {
    std::set<double> out;
    for (int i = 0; i + 1 < path.elementCount(); ++i) {
        const auto a = path.elementAt(i), b = path.elementAt(i + 1);
        if (a.isMoveTo() && b.isLineTo() && a.y == b.y && a.x != b.x) out.insert(a.y);
    }
    return out;
}

TEST(PatternArt, FourteenPointsHighPutsLinesDotsAndChecksOnTheSevenPointGrid) {
    EXPECT_EQ(rowsOf(PatternArt::drawing(P::grid, 30, 14).stroke), (std::set<double>{0, 7, 14}));
    EXPECT_EQ(rowsOf(PatternArt::drawing(P::lines, 30, 14).stroke), (std::set<double>{3.5, 10.5}));
    EXPECT_DOUBLE_EQ(PatternArt::drawing(P::grid, 30, 14).width, 0.8);

    const auto dots = PatternArt::drawing(P::dots, 30, 14).fill;
    EXPECT_EQ(dots.boundingRect().topLeft(), QPointF(3.5 - 1.2, 3.5 - 1.2));  // first dot at (3.5, 3.5)
    EXPECT_TRUE(dots.contains(QPointF(3.5, 10.5)));
    EXPECT_FALSE(dots.contains(QPointF(7, 7)));
    EXPECT_TRUE(PatternArt::drawing(P::dots, 3.5, 14).fill.isEmpty());

    const auto checks = PatternArt::drawing(P::checks, 30, 14).faint;
    EXPECT_TRUE(checks.contains(QPointF(1, 1)));     // top-left square filled
    EXPECT_FALSE(checks.contains(QPointF(8, 1)));    // its neighbour not
    EXPECT_TRUE(checks.contains(QPointF(8, 8)));
    EXPECT_TRUE(PatternArt::drawing(P::none, 30, 14).stroke.isEmpty());

    // Waves: one row each at 3.5 and 10.5, swinging 1.6 around it.
    const QRectF waves = PatternArt::drawing(P::waves, 30, 14).stroke.boundingRect();
    EXPECT_NEAR(waves.top(), 3.5 - 1.6, 0.05);
    EXPECT_NEAR(waves.bottom(), 10.5 + 1.6, 0.05);
}

TEST(PatternArt, PaintsTheCheckInkFainterInsideItsArea) {
    QImage image(40, 24, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter p(&image);
        PatternArt::paint(p, QRectF(5, 5, 30, 14), P::checks, Qt::black);
    }
    EXPECT_NEAR(qAlpha(image.pixel(7, 7)), 102, 2);  // 40 %
    EXPECT_EQ(qAlpha(image.pixel(14, 7)), 0);
    EXPECT_EQ(qAlpha(image.pixel(2, 2)), 0);  // nothing outside the area
}

TEST(BlendModeArt, EachModeChangesTheRampItsOwnWay) {
    using B = ostrel::BackgroundBlend;
    const QColor tint = QColor::fromRgbF(0.9f, 0.2f, 0.1f);
    auto centre = [&](B mode) {
        QImage image(20, 20, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter p(&image);
        BlendModeArt::paint(p, QRectF(0, 0, 20, 20), mode, tint);
        p.end();
        return QColor(image.pixel(10, 10));
    };
    const QColor plain = centre(B::none), multiply = centre(B::multiply), screen = centre(B::screen),
                 colour = centre(B::color);
    EXPECT_EQ(plain.rgb(), tint.rgb());  // normal: the tint covers the ramp
    EXPECT_LT(multiply.greenF(), 0.2);
    EXPECT_GT(screen.redF(), 0.9);
    EXPECT_GT(colour.redF(), colour.greenF());                    // the tint's hue
    EXPECT_NEAR(0.3 * colour.redF() + 0.59 * colour.greenF() + 0.11 * colour.blueF(), 0.54, 0.05);  // the ramp's light
}

}  // namespace
}  // namespace nimbalo
