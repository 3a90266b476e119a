#pragma once
// A length as the editor's texts show it.
#include <string>

namespace nimbalo {

// Minutes and seconds with two decimals ("1:05.25"), rounded to hundredths
// before the split so 59.999 s reads "1:00.00", never "0:60.00"; a length
// that is negative or not a number reads "0:00.00".
std::string minutesAndSeconds(double seconds);

}  // namespace nimbalo
