#pragma once
// The shadow a dragged bar casts: black at 0.3, blurred by a radius of 4
// (a Gaussian of standard deviation 2) and dropped 2 points. It is made once
// for a short bar of the same height and stretched along its straight middle,
// so a bar thousands of points long costs what a short one does.
#include <QImage>
#include <QRectF>

class QPainter;

namespace nimbalo {

class BarShadow {
public:
    static constexpr double kOpacity = 0.3;
    static constexpr double kRadius = 4;
    static constexpr double kDrop = 2;
    static constexpr double kCorner = 5;

    // Draws the shadow of a rounded bar at `bar` (before the drop).
    void paint(QPainter& p, const QRectF& bar);
    // How far the shadow reaches past the bar on every side, the drop aside.
    static double reach();

private:
    QImage image_;  // the shadow of a bar of the key's size
    double height_ = -1;
    double width_ = -1;
    qreal ratio_ = 0;

    void make(double width, double height, qreal ratio);
};

}  // namespace nimbalo
