#pragma once
// How long a viewer needs to read a text.
#include <string_view>

namespace ostrel::Review {

// Seconds: characters (line breaks not counted) / 15 + 0.5, at least 1.2.
double readingTime(std::string_view text);

}  // namespace ostrel::Review
