#pragma once
// Where the stage sits in the canvas: the output's shape fitted into the
// space offered, kept 20 points from every edge, and a change of shape eased
// by a spring (response 0.45 s, damping fraction 0.86) unless motion is reduced.
#include <QRectF>
#include <QSize>
#include <QSizeF>

#include "OstrelKit/records/OutputChoices.h"

namespace nimbalo::StageGeometry {

inline constexpr double kPadding = 20;

// The pixel size the live preview renders an output shape at: its 1080p size
// scaled to at most 1280 on the longer side, both sides even.
QSize renderSize(ostrel::OutputAspect aspect);
// The largest rectangle of `shape`'s proportions inside `area` less the
// padding on every side, centred; empty when nothing fits.
QRectF fit(QSizeF area, QSizeF shape, double padding = kPadding);

// The spring's progress from 0 to 1, `t` seconds after a change (it
// overshoots a little before it settles).
double springProgress(double t);
inline constexpr double kResponse = 0.45;
inline constexpr double kDamping = 0.86;

// The stage's shape over time: a new shape jumps, or morphs with the spring.
class Morph {
public:
    explicit Morph(QSizeF shape = {16, 9}) : from_(shape), to_(shape) {}
    void jump(QSizeF shape);
    // Starts easing from where the stage is now towards `shape`.
    void morph(QSizeF shape, double now);
    QSizeF target() const { return to_; }
    // The stage in `area` at time `now`.
    QRectF rect(QSizeF area, double now) const;
    // Still easing at `now`.
    bool moving(double now) const;

private:
    QSizeF from_;
    QSizeF to_;
    double start_ = 0;
    bool easing_ = false;
};

}  // namespace nimbalo::StageGeometry
