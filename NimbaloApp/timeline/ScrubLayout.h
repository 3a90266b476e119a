#pragma once
// The time readout's size and the scrubber's arithmetic, without drawing:
// the readout measures its time part with the length's text so its width
// never changes while the time runs; the scrubber's knob centre runs from 6
// points to the width less 6 over the whole output video.
#include <string>

#include "NimbaloApp/timeline/AxisPreview.h"

namespace nimbalo::ScrubLayout {

inline constexpr double kHeight = 22;
inline constexpr double kKnob = 12;
inline constexpr double kTrack = 4;
inline constexpr double kReadoutGap = 5;
inline constexpr double kReadoutLeast = 112;

// The readout's width from the widths of the length text in the time font
// (`timeWidth`) and of "of " and the length in the total font.
double readoutWidth(double timeWidth, double totalWidth);
// The readout's two texts: the display time, and "of " with the display length.
std::string readoutTime(const AxisTimes& times, double time);
std::string readoutTotal(const AxisTimes& times);
// "0:03.20 of 0:15.00": what the readout says to accessibility.
std::string readoutValue(const AxisTimes& times, double time);

// Where along the output (0...1) a click at x of a scrubber `width` wide lands.
double fraction(double x, double width);
// The output time a click at x seeks to, as a timeline time.
double seekTime(const AxisTimes& times, double x, double width);
// How far through the output the time `time` is (0...1), and the knob's centre for it.
double progress(const AxisTimes& times, double time);
double knobX(double progress, double width);
// "0:02.50 of 0:06.00" in output time: what the scrubber says to accessibility.
std::string scrubberValue(const AxisTimes& times, double time);
// The timeline time one second later (or earlier) in the output, kept within it.
double stepped(const AxisTimes& times, double time, int direction);

}  // namespace nimbalo::ScrubLayout
