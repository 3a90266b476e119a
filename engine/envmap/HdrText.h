#pragma once
// Text rules of the Radiance header: lines are read as UTF-8 with invalid
// bytes replaced, trimmed and split on Unicode white space.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::envmap::hdr_text {

// The line with white space removed at both ends.
std::string_view trim(std::string_view line);

// The line's words, split on runs of white space.
std::vector<std::string_view> words(std::string_view line);

// An unsigned 32-bit decimal with an optional leading "+", nothing else.
std::optional<uint32_t> parse_u32(std::string_view word);

// The line as UTF-8 (invalid sequences become U+FFFD) in double quotes, with
// quotes, backslashes and control characters escaped.
std::string quoted(std::string_view line);

}  // namespace engine::envmap::hdr_text
