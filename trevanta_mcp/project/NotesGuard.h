#pragma once
// What keeps files out of calls made for the application's notes: a call
// there works on one open project, and pictures, music and logos are added
// with the app's own buttons.
#include <nlohmann/json.hpp>

#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace mcp::NotesGuard {

using Value = nlohmann::json;

// Levels of arrays and objects searched; anything deeper counts as a file,
// since it cannot be searched whole.
constexpr int kMaxDepth = 100;

// The argument keys whose use counts as naming a file, whatever their value.
const std::set<std::string_view>& pathKeys();

// The text that names a file in `value` (given under `key`, if any): the key
// itself for a path-valued key, else a trimmed string that looks like a path
// or names something that exists; none when nothing does.
std::optional<std::string> notesPath(const Value& value, std::optional<std::string_view> key = std::nullopt);

}  // namespace mcp::NotesGuard
