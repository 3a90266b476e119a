#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace foldcast {

// Strict UTF-8: no overlong forms, no surrogates, nothing past U+10FFFF.
bool isValidUtf8(std::string_view text);

// Trims Unicode white space and line ends at both ends of valid UTF-8 text.
std::string_view trimmed(std::string_view text);

// Splits at every single space: two spaces in a row give an empty word.
std::vector<std::string> splitWords(std::string_view line);

// Standard Base64 with its padding; nothing when the text isn't that.
std::optional<std::string> decodeBase64(std::string_view text);

}  // namespace foldcast
