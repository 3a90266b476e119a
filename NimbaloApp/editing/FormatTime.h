#pragma once
// Seconds as the application shows a time: minutes, a colon, seconds with two
// decimals ("1:15.50"). Negative and NaN show as 0.
#include <string>

namespace nimbalo {

std::string formatTime(double seconds);

}  // namespace nimbalo
