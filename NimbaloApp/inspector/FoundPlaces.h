#pragma once
// One kind of private text the privacy scan blurred, as its row names it:
// the symbol, the plural name, how many places, and the remove button's
// spoken label (the raw label, not the shown name).
#include <string>

namespace nimbalo::FoundPlaces {

std::string symbol(const std::string& label);
std::string name(const std::string& label);
// "1 place", else "N places" (0 included).
std::string countText(int count);
std::string removeSpoken(const std::string& label);
inline constexpr const char* kRemoveHelp = "Stop blurring these";

}  // namespace nimbalo::FoundPlaces
