#pragma once
// What the ruler and the playhead draw where, without drawing it: the label
// step for a zoom, the label texts counted from the timeline's start, every
// tick of the span, and the playhead's column, line and head. Coordinates
// are surface coordinates of a TimelineScale (x = 0 at `lower`), y downwards.
#include <QPainterPath>
#include <QRectF>
#include <string>
#include <vector>

#include "NimbaloApp/timeline/TimelineScale.h"

namespace nimbalo::RulerLayout {

inline constexpr double kHeight = 28;
// Ticks end this far above the ruler's bottom edge.
inline constexpr double kTickBottomGap = 2;

// Seconds between labels: 0.5 s when half a second is at least 76 points,
// else the first of 1, 2, 5, 10, 15, 30, 60, 120 s that is at least 58
// points, else 300 s.
double labelStep(double pointsPerSecond);
// Minor intervals between two labels of a step.
int intervals(double step);
// A label for `t` seconds from the timeline's start: "0:02.5" below a
// one-second step, else whole seconds rounded ("2:30").
std::string label(double t, double step);

// Where a label stands against its tick.
enum class Anchor { leading, centre, trailing };
struct Tick {
    double x = 0;       // left edge of the 1-point tick
    double height = 3;  // 6 for a labelled tick
    bool major = false;
    std::string label;  // major ticks only
    Anchor anchor = Anchor::centre;
    double anchorX = 0;  // the label's leading edge, centre or trailing edge
};
// Every tick of the timeline's span, from its start.
std::vector<Tick> ticks(const TimelineScale& scale);
// The time a click at surface x seeks to.
double seekTime(const TimelineScale& scale, double x);

}  // namespace nimbalo::RulerLayout

namespace nimbalo::PlayheadLayout {

inline constexpr double kColumnWidth = 20;
inline constexpr double kLineTop = 26;
inline constexpr double kLineWidth = 1.5;
inline constexpr double kBackdropWidth = 3.5;
inline constexpr double kHeadWidth = 11;
inline constexpr double kHeadHeight = 16;
inline constexpr double kHeadTop = 12;
inline constexpr double kHitGrow = 4;

// Left edge of the playhead's 20-point column, centred on the time.
double columnX(const TimelineScale& scale, double time);
// The line's backdrop and line in the column; empty when `height` leaves no line.
QRectF backdrop(double height);
QRectF line(double height);
// The head in the column, and where it takes hits.
QRectF head();
QRectF headHit();
// The head's shield: rounded top corners, its point taking the lower 36 %.
QPainterPath headOutline(const QRectF& r);

}  // namespace nimbalo::PlayheadLayout
