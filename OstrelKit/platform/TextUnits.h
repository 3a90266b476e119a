#pragma once
// Text as users see it: lengths in user-perceived characters (grapheme
// clusters), white space in the Unicode sense. Strings are UTF-8.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace ostrel::TextUnits {

// Number of user-perceived characters ("é" written as e + accent counts once).
size_t characterCount(std::string_view text);

// The first `count` user-perceived characters of `text`.
std::string characterPrefix(std::string_view text, size_t count);

// `text` without white space and line breaks at both ends.
std::string trimmed(std::string_view text);

// The pieces between runs of white space and line breaks; none empty.
std::vector<std::string> words(std::string_view text);

std::string uppercased(std::string_view text);
std::string lowercased(std::string_view text);

}  // namespace ostrel::TextUnits
