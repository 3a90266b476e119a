#pragma once
// How long a picture used as a clip of the recording can play.
namespace ostrel::StillClip {

inline constexpr double defaultHold = 3.0;  // seconds a picture clip is held at first
inline constexpr double maxHold = 60.0;     // the longest a picture clip can be held

}  // namespace ostrel::StillClip
