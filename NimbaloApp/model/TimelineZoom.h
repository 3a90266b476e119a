#pragma once
// The timeline's zoom steps and limits, which the View menu's rows, the
// header's zoom group and the window's own setter all keep to.
namespace nimbalo::timelinezoom {

constexpr double kLeast = 1;
constexpr double kMost = 12;
constexpr double kInFactor = 1.5;
constexpr double kOutFactor = 2.0 / 3.0;
// Zooming out, or fitting, from closer than this changes almost nothing.
constexpr double kLeastToLeave = 1.01;

constexpr bool canZoomIn(double zoom) { return zoom < kMost; }
constexpr bool canZoomOut(double zoom) { return !(zoom <= kLeastToLeave); }

}  // namespace nimbalo::timelinezoom
