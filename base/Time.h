#pragma once
// How close two times in seconds may be and still count as the same instant:
// sums of frame lengths and trims drift by far less than this, and no two
// frames of any real movie are this close.

namespace base {

inline constexpr double kTimeTolerance = 1e-6;

}  // namespace base
