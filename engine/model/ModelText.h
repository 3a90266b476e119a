#pragma once
// Small text rules of the model builders: how a part's optional name is
// matched and written in messages, and which environment values count.
#include <optional>
#include <string>
#include <string_view>

namespace engine::model {

// Whether the name contains `needle` (lower-case ASCII), ignoring ASCII
// letter case; a missing name contains nothing.
bool contains_ascii_ci(const std::optional<std::string>& name, std::string_view needle);

// Some("name") with quotes, backslashes and control characters escaped, or None.
std::string debug_name(const std::optional<std::string>& name);

// Well-formed UTF-8 (no overlong forms, surrogates or values past U+10FFFF).
bool valid_utf8(std::string_view text);

}  // namespace engine::model
