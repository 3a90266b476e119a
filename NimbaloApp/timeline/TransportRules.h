#pragma once
// The transport's arithmetic and words: frame steps that stop at the opening
// card's start (or 0) and at the timeline's end, and the preview speeds with
// their texts.
#include <array>
#include <string>

namespace nimbalo::transport {

constexpr double kFrameStep = 1.0 / 30;
constexpr std::array<float, 5> kPreviewSpeeds{0.25f, 0.5f, 1.0f, 1.5f, 2.0f};

// "1×" for exactly 1, else the shortest form ("0.25×", "1.5×", "2×").
std::string speedText(double speed);
// Where a frame step (`forward` or back) from `time` lands: never before
// 0.5 − intro (with an opening card of 0.5 s or more, else 0), never past
// `timelineEnd`.
double frameStep(double time, bool forward, double intro, double timelineEnd);

}  // namespace nimbalo::transport
