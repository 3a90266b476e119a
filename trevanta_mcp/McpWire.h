#pragma once
// The line format of the protocol: one JSON object a line each way. Replies
// are compact, with every object's keys sorted.
#include <nlohmann/json.hpp>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace mcp::McpWire {

using Value = nlohmann::json;

// A longer line is dropped whole: no request is that long.
constexpr size_t kMaxLineBytes = size_t(16) << 20;
// A line that nests arrays and objects deeper is dropped unread, so no
// walk over a message can run out of stack.
constexpr int kMaxLineDepth = 1000;

// The message on one line: none for a blank line, one that is not JSON, one
// too long or too deep, and any JSON that is not an object.
std::optional<Value> parseLine(std::string_view line);

// The reply's line with its line feed; none when it cannot be written.
std::optional<std::string> replyLine(const Value& reply);

}  // namespace mcp::McpWire
